#pragma once
#include "cli/Command.h"
#include "things/Thing.h"
