#pragma once
#include "ui/Widgets.h"
