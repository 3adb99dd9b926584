#include "calc/systemtype.h"
