/*
 * Its own constructor runs TestNewYear, the January 1 to 3 test behind IsApplicableDay.
 */
#pragma once

#include "util/DateChecker.h"

// January 1 to 3.
class DateCheckerNewyear : public DateChecker {
public:
    DateCheckerNewyear() { Initialize(); }

protected:
    void Initialize() override { TestNewYear(); }
};
