#pragma once

// CP_NAMED(x) passes a control's number and its name together, so the two can never disagree.
#define CP_NAMED(control) control, #control
#define CP_NAMED_IN(scope, control) scope::control, #control
