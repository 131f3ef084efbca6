#pragma once
#include "things/Thing.h"
#include "ui/Widgets.h"
