// A small HTTP server on the loopback address for the download tests: it
// answers each GET with what the test set for its path (404 for others),
// closes the connection after the answer and records the paths asked for.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>

#include <optional>

struct HttpAnswer {
    int status = 200;
    QByteArray reason = "OK";
    QByteArray body;
    // The length the answer declares: the body's own by default; an empty
    // text declares none, and the body runs until the connection closes.
    std::optional<QByteArray> declaredLength;
    QByteArray extraHeaders;
};

class LoopbackHttpServer {
public:
    LoopbackHttpServer() {
        listening = server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] { Accept(); });
    }

    bool IsListening() const { return listening; }
    quint16 Port() const { return server.serverPort(); }
    QByteArray Site() const { return "http://127.0.0.1:" + QByteArray::number(Port()); }

    void Answer(const QByteArray& path, HttpAnswer answer) { answers.insert(path, answer); }
    const QList<QByteArray>& RequestedPaths() const { return requested; }

private:
    void Accept() {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            // The socket belongs to the server; received collects its request.
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                received[socket] += socket->readAll();
                if (received[socket].contains("\r\n\r\n")) {
                    Respond(*socket, received.take(socket));
                }
            });
        }
    }

    void Respond(QTcpSocket& socket, const QByteArray& request) {
        const QList<QByteArray> requestLine = request.left(request.indexOf("\r\n")).split(' ');
        const QByteArray path = requestLine.value(1);
        requested << path;
        const HttpAnswer answer = answers.value(path, HttpAnswer{404, "Not Found", "missing", {}, {}});
        QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + answer.reason +
                          "\r\nConnection: close\r\n" + answer.extraHeaders;
        const QByteArray length =
            answer.declaredLength.value_or(QByteArray::number(answer.body.size()));
        if (!length.isEmpty()) {
            head += "Content-Length: " + length + "\r\n";
        }
        socket.write(head + "\r\n" + answer.body);
        socket.disconnectFromHost();
    }

    QTcpServer server;
    bool listening = false;
    QMap<QByteArray, HttpAnswer> answers;
    QMap<QTcpSocket*, QByteArray> received;
    QList<QByteArray> requested;
};
