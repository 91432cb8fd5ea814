#pragma once

#include "dsp/ParameterLayout.h"
