// Base of the errors that the object model and the components raise; carries only a message.
#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

class Error : public std::exception
{
public:
    explicit Error(const QString& message);
    ~Error() override;

    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};
