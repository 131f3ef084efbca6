#pragma once
#include  "things/ThingCommands.h"
