#include "vote.h"
