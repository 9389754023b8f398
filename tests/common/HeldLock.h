// Another program that holds a database file locked: the sqlite3
// command-line tool, started on the file, opens a transaction (BEGIN
// EXCLUSIVE by default, which keeps readers out as well) and stays in it,
// fed through its standard input, until release() or the end of the
// object. The lock is held once the tool has answered a query inside the
// transaction.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace heldlock {

class HeldLock {
public:
    explicit HeldLock(const QString& path, const QByteArray& begin = "BEGIN EXCLUSIVE;")
    {
        tool_.setProcessChannelMode(QProcess::SeparateChannels);
        tool_.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), path});
        if (!tool_.waitForStarted(10000)) {
            why_ = QStringLiteral("the sqlite3 tool cannot be started: ") + tool_.errorString();
            return;
        }
        tool_.write(begin + "\nSELECT 'held';\n");
        QByteArray said;
        while (!said.contains("held") && tool_.waitForReadyRead(10000))
            said += tool_.readAllStandardOutput();
        held_ = said.contains("held");
        if (!held_)
            why_ = QStringLiteral("the sqlite3 tool did not take the lock: ") +
                   QString::fromLocal8Bit(said + tool_.readAllStandardError());
    }
    ~HeldLock() { release(); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    bool held() const { return held_; }
    // Why the lock is not held, for the failure text.
    QString why() const { return why_; }

    // Ends the transaction without a change and lets the tool quit.
    void release()
    {
        if (tool_.state() == QProcess::NotRunning)
            return;
        tool_.write("ROLLBACK;\n.quit\n");
        tool_.closeWriteChannel();
        if (!tool_.waitForFinished(10000)) {
            tool_.kill();
            tool_.waitForFinished(10000);
        }
        held_ = false;
    }

private:
    QProcess tool_;
    bool held_ = false;
    QString why_;
};

}  // namespace heldlock
