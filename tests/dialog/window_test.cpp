#include "dialog_harness.h"
