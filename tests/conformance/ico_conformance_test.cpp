#include <gtest/gtest.h>

#include "suite.h"
