#include "core/Missing.h"
