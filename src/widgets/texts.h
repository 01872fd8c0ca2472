#pragma once

// The text table lives with the data kit, which speaks through it too.
#include "db/texts.h"
