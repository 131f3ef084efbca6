#pragma once
#include "cli/main.cpp"
