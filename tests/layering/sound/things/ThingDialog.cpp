#include "things/ThingDialog.h"
