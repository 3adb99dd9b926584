#include "calc/drivematchrules.h"
