#pragma once
// The whole control layer: include this in screen headers.
#include "ui/chart.h"
#include "ui/control.h"
#include "ui/controls.h"
#include "ui/desktop.h"
#include "ui/form.h"
#include "ui/scrollingtext.h"
