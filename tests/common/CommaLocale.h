// The C library's locale and Qt's default locale set to German, whose
// decimal mark is a comma, for as long as this lives; both come back as
// they were when it goes, also when the test fails part way.
//
//   const commalocale::CommaLocale locale(german);
//   if (german && !locale.active()) ...the machine lacks de_DE.UTF-8...
#pragma once

#include <QLocale>
#include <clocale>
#include <string>

namespace commalocale {

class CommaLocale {
public:
    explicit CommaLocale(bool german = true)
    {
        if (german) {
            active_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        }
    }
    ~CommaLocale()
    {
        std::setlocale(LC_ALL, cBefore_.c_str());
        QLocale::setDefault(qtBefore_);
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    // Whether the C library's locale is the German one.
    bool active() const { return active_; }

private:
    const std::string cBefore_ = std::setlocale(LC_ALL, nullptr);
    const QLocale qtBefore_;
    bool active_ = false;
};

}  // namespace commalocale
