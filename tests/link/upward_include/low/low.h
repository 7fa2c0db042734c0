#pragma once
// A lower layer that reaches up: the include check must refuse it.
#include "high/high.h"
