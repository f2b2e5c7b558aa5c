#pragma once

// Resource ids shared by coordcalc.rc and the code.
#define COORDCALC_ICON 1
#define COORDCALC_WINDOW_FACE 101
