// SPDX-License-Identifier: GPL-3.0-or-later
// The HTTP socket against a real server on 127.0.0.1: what a reply delivers, and the
// stable code of each way a request fails.
#include "framework/HTTPSocket.h"
#include "tests/support/HttpServer.h"
#include "tests/support/ManualClock.h"

#include <QSignalSpy>
#include <QTest>

using Mode = support::HttpServer::Mode;
// Sends requests through fw::HTTPSocket to a server inside the test and checks the single outcome
// of each, a PageReceived or an Error signal. A test sets the server's reply, attaches signal
// spies, calls Get() and lets the event loop run until a spy has counted the outcome. Clock and
// server are made afresh for each test and each data row, so requests and elapsed time do not
// carry over. The helpers at the top build gzip bodies for the replies that are sent compressed.
Q_DECLARE_METATYPE(Mode)

namespace {

const QByteArray kGzip = "Content-Encoding: gzip\r\n";

// The checksum gzip's trailer carries. The register starts as all ones and is inverted at the end,
// so empty data gives 0.
quint32 crc32(const QByteArray& data)
{
    quint32 crc = 0xffffffffU;
    for (const char c : data) {
        crc ^= static_cast<quint8>(c);
        // One round per bit, lowest first. 0U - (crc & 1U) is all ones when the low bit is set and
        // 0 otherwise, so the polynomial is mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320U & (0U - (crc & 1U)));
    }
    return ~crc;
}

// data in gzip's wrapping: qCompress's deflate stream between a gzip header and trailer.
QByteArray gzip(const QByteArray& data)
{
    const QByteArray zlib = qCompress(data, 9);
    // qCompress: a 4-byte length, a 2-byte zlib header, the deflate stream, a 4-byte Adler-32.
    QByteArray out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
    // Skips 4 + 2 bytes in front and drops 4 at the end, 10 in total. Of a 20-byte result, the 10
    // bytes from offset 6 to 15 are kept.
    out += zlib.mid(6, zlib.size() - 10);
    const quint32 crc = crc32(data);
    const auto size = static_cast<quint32>(data.size());
    // Both trailer numbers go out lowest byte first, checksum before length: for the 8 bytes of
    // "<a>1</a>" the length is written as 08 00 00 00.
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((crc >> (8 * i)) & 0xff);
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((size >> (8 * i)) & 0xff);
    return out;
}

} // namespace

class NetworkTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void everyAnswerIsAPage_data();
    void everyAnswerIsAPage();
    void failuresHaveStableCodes_data();
    void failuresHaveStableCodes();
    void aSilentServerTimesOutOnTheClock();
    void everyOutcomeComesFromTheEventLoop();

private:
    std::unique_ptr<support::ManualClock> clock;
    std::unique_ptr<support::HttpServer> server;
};

void NetworkTest::init()
{
    // The clock is in place before a test makes its socket, so the socket's timeout can run on it.
    clock = std::make_unique<support::ManualClock>();
    server = std::make_unique<support::HttpServer>();
}

void NetworkTest::cleanup()
{
    // Taken down in the reverse of the order init() made them.
    server.reset();
    clock.reset();
}

void NetworkTest::everyAnswerIsAPage_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QByteArray>("headers");
    QTest::newRow("ok") << 200 << QByteArray("<a>1</a>") << "<a>1</a>" << QByteArray();
    QTest::newRow("utf8") << 200 << QByteArray("Fr\xc3\xbch \xf0\x9f\x83\x8f") << "Früh 🃏" << QByteArray();
    QTest::newRow("no_content") << 204 << QByteArray() << "" << QByteArray();
    // An HTTP error status is still an answer: the page arrives with its status, and Error stays
    // silent.
    QTest::newRow("not_found_with_its_page")
        << 404 << QByteArray("<html>gone</html>") << "<html>gone</html>" << QByteArray();
    QTest::newRow("server_error") << 500 << QByteArray("oops") << "oops" << QByteArray();
    const QByteArray mib(fw::HTTPSocket::MaxContentBytes, 'a');
    // The limit is inclusive. A body of exactly MaxContentBytes is a page; one byte more is a row
    // of the failure table.
    QTest::newRow("exactly_the_limit") << 200 << mib << QString::fromLatin1(mib) << QByteArray();
    QTest::newRow("gzip_decoded") << 200 << gzip("<a>1</a>") << "<a>1</a>" << kGzip;
}

void NetworkTest::everyAnswerIsAPage()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, content);
    QFETCH(QByteArray, headers);
    server->setReply({ status, body, Mode::Answer, -1, headers });
    fw::HTTPSocket socket;
    QSignalSpy pages(&socket, &fw::HTTPSocket::PageReceived);
    QSignalSpy errors(&socket, &fw::HTTPSocket::Error);
    const QString url = server->url() + "/Updates/torvane.xml";
    socket.Get(url);
    // Runs the event loop until the page is there and gives up after 20 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(pages.size(), 1, 20000);
    QCOMPARE(errors.size(), 0);
    const QList<QVariant> args = pages.first();
    QCOMPARE(args.at(0).value<fw::HTTPSocket*>(), &socket);
    QCOMPARE(args.at(1).toString(), url);
    QCOMPARE(args.at(2).toInt(), status);
    const auto received = args.at(3).value<fw::InternetHeaders>();
    QCOMPARE(received.Value("content-type"), QStringLiteral("text/xml"));
    QCOMPARE(args.at(4).toString(), content);
    // Comparing the whole list also shows that the page took one request and no repeat.
    QCOMPARE(server->requests(), QStringList { "GET /Updates/torvane.xml" });
}

void NetworkTest::failuresHaveStableCodes_data()
{
    // "server" and "closed" stand for addresses known only at run time, and the test method
    // replaces them. The table is filled before init() has made the server, so its address cannot
    // be written here. Other values are passed to Get() as they are.
    QTest::addColumn<QString>("address");
    QTest::addColumn<support::HttpServer::Reply>("reply");
    QTest::addColumn<int>("code");
    using R = support::HttpServer::Reply;
    QTest::newRow("refused") << "closed" << R {} << 1;
    // The reply announces 100 bytes, but the body has 4, so the connection ends early.
    QTest::newRow("body_cut_off") << "server" << R { 200, "<a>1", Mode::Answer, 100 } << 2;
    // The body is small and the announced length alone is over the limit; the next row is the
    // opposite, with a body that really is too long.
    QTest::newRow("announced_too_large") << "server"
                                         << R { 200, "<a>1</a>", Mode::Answer, fw::HTTPSocket::MaxContentBytes + 1 }
                                         << 10;
    QTest::newRow("one_byte_too_large") << "server" << R { 200, QByteArray(fw::HTTPSocket::MaxContentBytes + 1, 'a') }
                                        << 10;
    QTest::newRow("endless_body") << "server" << R { 200, {}, Mode::EndlessBody } << 10;
    // Qt ends these with a content error and the status 200: no page, and no HTTP status.
    QTest::newRow("not_gzip_sent_as_gzip") << "server" << R { 200, "<a>1</a>", Mode::Answer, -1, kGzip } << 14;
    // 64 << 20 is 67,108,864 zero bytes, which deflate shrinks to a small fraction, so the size
    // shows only on decoding.
    QTest::newRow("gzip_bomb") << "server" << R { 200, gzip(QByteArray(64 << 20, '\0')), Mode::Answer, -1, kGzip }
                               << 14;
    // The rows with code 11 have no usable web address: another scheme, no host, nothing at all,
    // or a blank in the middle.
    QTest::newRow("file_address") << "file:///etc/passwd" << R {} << 11;
    QTest::newRow("ftp_address") << "ftp://127.0.0.1/x" << R {} << 11;
    QTest::newRow("no_host") << "http://" << R {} << 11;
    QTest::newRow("empty_address") << "" << R {} << 11;
    QTest::newRow("not_an_address") << "127.0.0.1 /Updates" << R {} << 11;
}

void NetworkTest::failuresHaveStableCodes()
{
    QFETCH(QString, address);
    QFETCH(support::HttpServer::Reply, reply);
    QFETCH(int, code);
    server->setReply(reply);
    if (address == "server")
        address = server->url() + "/Updates/torvane.xml";
    else if (address == "closed")
        address = QStringLiteral("http://127.0.0.1:%1/x").arg(support::HttpServer::closedPort());
    fw::HTTPSocket socket;
    QSignalSpy pages(&socket, &fw::HTTPSocket::PageReceived);
    QSignalSpy errors(&socket, &fw::HTTPSocket::Error);
    socket.Get(address);
    QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 1, 20000);
    QCOMPARE(errors.first().at(1).toInt(), code);
    QCOMPARE(pages.size(), 0);
    // One outcome per request: nothing follows once the failure was told.
    QTest::qWait(20);
    // The sum catches a second error as well as a late page.
    QCOMPARE(errors.size() + pages.size(), 1);
}

void NetworkTest::aSilentServerTimesOutOnTheClock()
{
    server->setReply({ 200, {}, Mode::NeverAnswer });
    fw::HTTPSocket socket;
    QSignalSpy errors(&socket, &fw::HTTPSocket::Error);
    socket.Get(server->url() + "/x");
    // The request must have reached the server before time is moved, so that it is the missing
    // answer that times out.
    QTRY_COMPARE(server->requests().size(), 1);
    // One millisecond short of the limit nothing may happen, and the last one must bring the
    // error. No event loop runs between advance() and the check, so the error has to come during
    // advance() itself.
    clock->advance(fw::HTTPSocket::TimeoutMs - 1);
    QCOMPARE(errors.size(), 0);
    clock->advance(1);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().at(1).toInt(), 4);
    // The timeout also drops the connection, which the server notices once the event loop runs.
    QTRY_COMPARE(server->clientDisconnects(), 1);
}

void NetworkTest::everyOutcomeComesFromTheEventLoop()
{
    fw::HTTPSocket socket;
    QSignalSpy errors(&socket, &fw::HTTPSocket::Error);
    socket.Get("no address");
    // Even an address that can be refused at once is not reported inside Get(), so a caller is not
    // re-entered before its own call has returned.
    QCOMPARE(errors.size(), 0);
    QTRY_COMPARE(errors.size(), 1);
}

QTEST_MAIN(NetworkTest)
#include "tst_network.moc"
