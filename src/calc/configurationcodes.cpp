#include "calc/configurationcodes.h"
