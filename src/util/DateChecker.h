#pragma once

#include <QDateTime>
#include <QString>

// Tells whether today (taken once, at construction) is one of the days a
// subclass names in Initialize. C++ runs no subclass override from a base
// constructor, so each subclass's constructor calls its own Initialize.
class DateChecker {
public:
    DateChecker();
    virtual ~DateChecker() = default;

    bool IsApplicableDay() const { return ItsStatus; }
    static QString VersionInfo() { return QStringLiteral("2012-04-08,1"); }

protected:
    virtual void Initialize() { }
    void TestNewYear();
    void TestDate(int monthDay);
    void TestAprilFool();
    void TestHalloween();
    void TestMacsDay();
    void TestAnyday();
    void TestLuckyDay();

    bool ItsStatus = false;
    QDateTime ItsDate;
    int ItsDateValue = 0;
};
