// Precompiled header of the test programs.
#pragma once
#include "../../src/pch.h"
#include <gtest/gtest.h>
#include <gmock/gmock.h>
// Every test prints the Qt values of a failed expectation readably.
#include "support/qtprint.h"
