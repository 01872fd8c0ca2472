#pragma once

// Moved to the generic layer so that the layers below the application can use it.
#include "generic/statusbaruzenet.h"
