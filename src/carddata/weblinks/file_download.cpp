/*
 * Fetches a URL into a file through a blocking local event loop. WriteContainerFile hands the
 * lambda a stream; the lambda sends a GET whose header, data and finished signals drive a
 * BodyWriter, which checks the status and the size and writes each chunk. The writer's first
 * problem decides both the lambda's result and the text returned, and it takes priority over the
 * file layer's own problem.
 */
#include "carddata/weblinks/file_download.h"

#include "base/streams/container_file_write.h"
#include "base/streams/stream_file.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <exception>

namespace {

// The HTTP status of the answer; 0 before one arrived or for other schemes.
int StatusOf(const QNetworkReply& reply) {
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// Only 2xx counts: 204 passes, 404 does not.
bool IsSuccess(int status) {
    return status >= 200 && status < 300;
}

// The status code and its reason phrase, put into the message for the user.
QString StatusProblem(const QNetworkReply& reply) {
    return QStringLiteral("服务器回答 %1 %2")
        .arg(StatusOf(reply))
        .arg(reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
}

QString TooLargeProblem(const DownloadLimits& limits) {
    return QStringLiteral("文件超过 %1 字节").arg(limits.maxBytes);
}

// Takes the body into the file as it comes, stopping the transfer at the
// first problem; the first problem found is the one reported.
class BodyWriter {
public:
    BodyWriter(QNetworkReply& source, CStream& target, const DownloadLimits& bodyLimits)
        : reply(source), file(target), limits(bodyLimits) {}

    // For a success answer, a declared Content-Length above maxBytes stops the transfer before any
    // body arrives; other statuses are reported by TakeData or Finish.
    void HeadersArrived() {
        if (!IsSuccess(StatusOf(reply))) {
            return;
        }
        const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > limits.maxBytes) {
            Stop(TooLargeProblem(limits));
        }
    }

    // Once a problem is set, later data is dropped, so nothing more reaches the file.
    void TakeData() {
        if (!problem.isEmpty()) {
            return;
        }
        // The body of a failed answer, such as an error page, is never written.
        if (!IsSuccess(StatusOf(reply))) {
            Stop(StatusProblem(reply));
            return;
        }
        const QByteArray chunk = reply.readAll();
        // The count is raised before the check, so the chunk that crosses the limit is not
        // written: with maxBytes 100, received 90 and a 20-byte chunk, 110 > 100 stops the
        // transfer.
        received += chunk.size();
        if (received > limits.maxBytes) {
            Stop(TooLargeProblem(limits));
            return;
        }
        // Called from the event loop, which must not see an exception.
        try {
            file.Write(chunk.constData(), static_cast<std::size_t>(chunk.size()));
        } catch (const std::exception& failure) {
            // A failed write ends the transfer with the failure's text as the reason.
            Stop(QString::fromUtf8(failure.what()));
        }
    }

    // The outcome once the transfer has ended.
    QString Finish() {
        // The checks run in order and the first one found wins; a reason set by Stop also aborts
        // the reply, and that reason is kept over the cancellation error that follows.
        if (problem.isEmpty() && StatusOf(reply) != 0 && !IsSuccess(StatusOf(reply))) {
            problem = StatusProblem(reply);
        }
        // A cancellation without a reason of its own comes from the transfer timeout; the default
        // 60000 ms is reported as 60 seconds.
        if (problem.isEmpty() && reply.error() == QNetworkReply::OperationCanceledError) {
            problem = QStringLiteral("%1 秒内没有完成").arg(limits.timeoutMs / 1000);
        }
        if (problem.isEmpty() && reply.error() != QNetworkReply::NoError) {
            problem = reply.errorString();
        }
        // Bytes still buffered after the finished signal are taken here, under the same status and
        // size checks.
        TakeData();
        // An answer with an empty body is refused, even with a success status.
        if (problem.isEmpty() && received == 0) {
            problem = QStringLiteral("服务器没有发送文件");
        }
        return problem;
    }

private:
    // Aborting makes the reply finish, which ends the event loop.
    void Stop(const QString& why) {
        problem = why;
        reply.abort();
    }

    QNetworkReply& reply;
    CStream& file;
    const DownloadLimits& limits;
    QString problem;
    // Bytes accepted so far, including a chunk that went over the limit.
    std::int64_t received = 0;
};

} // namespace

QString DownloadFile(const QUrl& address, const QString& target, const DownloadLimits& limits) {
    QString problem;
    QString fileProblem;
    const bool written = WriteContainerFile(
        target, CStreamFile::kPlain, ContainerSettings::BuiltIn(),
        [&](CStream& file) {
            // The manager lives only inside the lambda, so it and its reply are gone before
            // WriteContainerFile finishes.
            QNetworkAccessManager network;
            QNetworkRequest request(address);
            request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                 QNetworkRequest::SameOriginRedirectPolicy);
            // The timeout applies to the transfer as set by Qt, whose expiry aborts the request.
            request.setTransferTimeout(limits.timeoutMs);
            // The reply belongs to the manager, which deletes it with itself.
            QNetworkReply* reply = network.get(request);
            BodyWriter writer(*reply, file, limits);
            QEventLoop loop;
            QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop,
                             [&writer] { writer.HeadersArrived(); });
            QObject::connect(reply, &QNetworkReply::readyRead, &loop,
                             [&writer] { writer.TakeData(); });
            QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
            // A reply that has already finished has already sent its finished signal, so the loop
            // would never be quit.
            if (!reply->isFinished()) {
                loop.exec();
            }
            problem = writer.Finish();
            // The lambda's result tells WriteContainerFile whether to keep what was written.
            return problem.isEmpty();
        },
        &fileProblem);
    if (!problem.isEmpty()) {
        return problem;
    }
    // With no transfer problem, a failed file write returns the reason the file layer gave.
    return written ? QString() : fileProblem;
}
