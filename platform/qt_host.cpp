#include "qt_host.h"
