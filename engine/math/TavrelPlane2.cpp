// A plane of the visibility test.
#include "math/TavrelPlane2.h"

TavrelPlane2::~TavrelPlane2() = default;
