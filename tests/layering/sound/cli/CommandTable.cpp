#include "things/ThingCommands.h"
