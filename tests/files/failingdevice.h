#pragma once

#include <QIODevice>

// An open device whose every read fails with `errorText`.
class FailingDevice : public QIODevice
{
public:
    explicit FailingDevice(const QString& errorText)
    {
        open(QIODevice::ReadOnly);
        setErrorString(errorText);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64) override { return -1; }
};
