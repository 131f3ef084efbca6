#include "cli/Command.h"
