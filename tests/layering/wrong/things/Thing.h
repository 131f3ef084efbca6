#pragma once
#include "things/ThingDialog.h"
