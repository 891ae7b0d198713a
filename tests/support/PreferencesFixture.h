#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

// A preferences folder of its own for every test (XDG_CONFIG_HOME put back as
// it was afterwards), with helpers that write and read its files byte for byte.
class PreferencesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Home.isValid());
        const char* old = std::getenv("XDG_CONFIG_HOME");
        HadOldHome = old != nullptr;
        OldHome = old ? old : "";
        setenv("XDG_CONFIG_HOME", Home.path().toLocal8Bit().constData(), 1);
    }

    void TearDown() override
    {
        if (HadOldHome) {
            setenv("XDG_CONFIG_HOME", OldHome.constData(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
    }

    QString PrefPath(const QString& name) const { return Home.path() + "/corvinel/" + name; }

    static void WriteBytes(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    static QByteArray ReadBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir Home;
    bool HadOldHome = false;
    QByteArray OldHome;
};
