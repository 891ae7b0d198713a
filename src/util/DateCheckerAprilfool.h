/*
 * Its own constructor runs TestAprilFool, the April 1 test behind IsApplicableDay.
 */
#pragma once

#include "util/DateChecker.h"

// April 1.
class DateCheckerAprilfool : public DateChecker {
public:
    DateCheckerAprilfool() { Initialize(); }

protected:
    void Initialize() override { TestAprilFool(); }
};
