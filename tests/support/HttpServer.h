#pragma once
// A small HTTP server on loopback for the code that downloads files.

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include <memory>

namespace darvo::test {

// Answers GET requests on loopback from a table of paths; any other path
// gets 404. Runs in the test's thread: the download's wait serves it.
class HttpServer {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/xml";
    };

    HttpServer()
    {
        if (!m_server.listen(QHostAddress::LocalHost, 0))
            ADD_FAILURE() << "cannot listen: " << m_server.errorString().toStdString();
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] { accept(); });
    }

    void serve(const QString& path, Answer answer) { m_answers.insert(path, std::move(answer)); }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort()); }
    const QStringList& requested() const { return m_requested; }
    void close() { m_server.close(); }

private:
    void accept()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                buffer->append(socket->readAll());
                if (!buffer->contains("\r\n\r\n"))
                    return;
                const QList<QByteArray> requestLine = buffer->left(buffer->indexOf("\r\n")).split(' ');
                const QString path = QString::fromLatin1(requestLine.value(1));
                m_requested.append(path);
                const Answer answer = m_answers.value(path, Answer{404, QByteArray("not found")});
                QByteArray response = "HTTP/1.1 " + QByteArray::number(answer.status)
                    + (answer.status == 200 ? " OK" : " Error") + "\r\nContent-Type: " + answer.contentType + "\r\n"
                    + "Content-Length: " + QByteArray::number(answer.body.size())
                    + "\r\nConnection: close\r\n\r\n" + answer.body;
                socket->write(response);
                socket->disconnectFromHost();
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    QTcpServer m_server;
    QHash<QString, Answer> m_answers;
    QStringList m_requested;
};

} // namespace darvo::test
