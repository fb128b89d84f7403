#pragma once

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

// Settings of this process live in a private folder; Qt fixes the folder at
// the first settings access, so it is chosen once for all tests.
inline void use_private_home()
{
    static QTemporaryDir home;
    static const bool set = [] {
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
        return true;
    }();
    Q_UNUSED(set);
}

// Sets (or, given a null value, removes) an environment variable for one
// test, and puts it back.
class EnvironmentVariable final {
public:
    EnvironmentVariable(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        if (value.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    }
    ~EnvironmentVariable()
    {
        if (had_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};
