#include "modal.h"
