#pragma once
#include "things/ThingDialog.h"
#include "ui/Widgets.h"
