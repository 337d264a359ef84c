// SPDX-License-Identifier: GPL-3.0-or-later
// Opening sound files: what decodes, into which samples, and what is no sound at all.
#include "framework/Sound.h"
#include "framework/WaveSound.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

// Builds WAV files byte by byte in memory and checks what the decoder and Sound::Open() make of
// them. The helpers nest: le16() and le32() write little-endian numbers, fmt() lays out a format
// body from them, chunk() adds an id and a size, and riff() wraps the chunks into a file. The
// first two tests pass such bytes straight to WaveSound::decode(), one for the format and frame
// count, the other for sample values. The last one writes files to a temporary folder and opens
// them by path. The tests share no state.
QByteArray le16(int v)
{
    QByteArray b(2, '\0');
    qToLittleEndian<quint16>(static_cast<quint16>(v), b.data());
    return b;
}

// Takes 64 bits so that sizes and byte rates can be passed as they are. The cast keeps the low 32
// bits, which is the width of the field.
QByteArray le32(qint64 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<quint32>(static_cast<quint32>(v), b.data());
    return b;
}

// Exactly four characters of the id are read, so "fmt " needs its trailing blank. The size field
// counts the body without padding: "abc" gives size 3 but 12 bytes in all, 4 for the id, 4 for the
// size, 3 for the body and 1 of padding.
QByteArray chunk(const char* id, const QByteArray& body)
{
    QByteArray c = QByteArray(id, 4) + le32(body.size()) + body;
    // RIFF chunks start at even offsets. Without the padding byte a reader would look for the next
    // id one byte too late.
    if (body.size() % 2)
        c += '\0';
    return c;
}

// The 16-byte body of a plain format chunk. Tag 1 stands for integer PCM and 3 for floating point.
QByteArray fmt(int tag, int channels, int rate, int bits)
{
    // Bytes per frame: 2 channels of 16 bits give 4. The division rounds down, so the 12-bit mono
    // file used below gets 1.
    const int block = channels * bits / 8;
    return le16(tag) + le16(channels) + le32(rate) + le32(qint64(rate) * block) + le16(block) + le16(bits);
}

// Makes a body of 40 bytes: the 16 of fmt(), the extension size, and 22 bytes of extension. The
// outer tag 0xFFFE tells the reader to take the real one from the sub-format.
QByteArray extensibleFmt(int subTag, int channels, int rate, int bits)
{
    // cbSize 22, valid bits, channel mask, then the sub-format GUID (its first two bytes the tag).
    return fmt(0xFFFE, channels, rate, bits) + le16(22) + le16(bits) + le32(0) + le16(subTag)
        + QByteArray::fromHex("000000001000800000aa00389b71");
}

// The size in the header counts "WAVE" and the chunks but not the 8 bytes of "RIFF" and the size
// itself.
QByteArray riff(const QByteArray& chunks)
{
    return "RIFF" + le32(4 + chunks.size()) + "WAVE" + chunks;
}

} // namespace

Q_DECLARE_METATYPE(fw::WaveSound::Sample)

class TestSound : public QObject
{
    Q_OBJECT

private slots:
    void decodes_data();
    void decodes();
    void samplesAreConverted();
    void openGivesNothingForNoSound();
};

// Each row holds a whole file and what decoding must report. The expected frames are the data
// bytes divided by channels times bytes per sample, as they are stored in the file.
void TestSound::decodes_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<fw::WaveSound::Sample>("sample");
    QTest::addColumn<qint64>("frames");
    using S = fw::WaveSound::Sample;

    // 400 bytes are 200 frames in 16-bit mono, and 100 in the stereo row extensible_pcm.
    const QByteArray pcm16(400, '\x10');
    QTest::newRow("16_bit_mono") << riff(chunk("fmt ", fmt(1, 1, 22050, 16)) + chunk("data", pcm16)) << 22050 << 1
                                 << S::Int16 << qint64(200);
    QTest::newRow("8_bit_stereo") << riff(chunk("fmt ", fmt(1, 2, 8000, 8)) + chunk("data", QByteArray(10, 'a')))
                                  << 8000 << 2 << S::UInt8 << qint64(5);
    // 9 bytes are 3 samples of 3 bytes. The odd size also adds a padding byte after the data,
    // which must not count as sound.
    QTest::newRow("24_bit_becomes_32") << riff(chunk("fmt ", fmt(1, 1, 48000, 24)) + chunk("data", QByteArray(9, 1)))
                                       << 48000 << 1 << S::Int32 << qint64(3);
    QTest::newRow("float_32") << riff(chunk("fmt ", fmt(3, 2, 44100, 32)) + chunk("data", QByteArray(16, 0))) << 44100
                              << 2 << S::Float << qint64(2);
    // 24 bytes are 3 doubles. The frame count stays the same while each sample shrinks to 4 bytes.
    QTest::newRow("float_64_becomes_32") << riff(chunk("fmt ", fmt(3, 1, 44100, 64)) + chunk("data", QByteArray(24, 0)))
                                         << 44100 << 1 << S::Float << qint64(3);
    QTest::newRow("extensible_pcm") << riff(chunk("fmt ", extensibleFmt(1, 2, 44100, 16)) + chunk("data", pcm16))
                                    << 44100 << 2 << S::Int16 << qint64(100);
    // Other chunks, one of odd size and so padded, before the sound.
    QTest::newRow("chunks_before_the_data") << riff(
        chunk("LIST", "abc") + chunk("fmt ", fmt(1, 1, 22050, 16)) + chunk("fact", le32(200)) + chunk("data", pcm16))
                                            << 22050 << 1 << S::Int16 << qint64(200);
    // A file cut off in its data keeps the whole frames it has.
    QTest::newRow("cut_off_data") << riff(
        chunk("fmt ", fmt(1, 2, 22050, 16)) + "data" + le32(4000) + QByteArray(403, 1))
                                  << 22050 << 2 << S::Int16 << qint64(100);
}

void TestSound::decodes()
{
    QFETCH(QByteArray, file);
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(fw::WaveSound::Sample, sample);
    QFETCH(qint64, frames);
    const std::optional<fw::WaveSound> sound = fw::WaveSound::decode(file);
    QVERIFY(sound);
    QCOMPARE(sound->sampleRate, rate);
    QCOMPARE(sound->channels, channels);
    QCOMPARE(sound->sample, sample);
    // For cut_off_data the header announces 4000 bytes but 403 are there: 100 stereo frames of 4
    // bytes, with the last 3 bytes dropped.
    QCOMPARE(sound->frames(), frames);
    // Measured in the converted format: the 24-bit row goes in as 9 bytes and comes out as 3
    // frames of 4, so 12. No partial frame may be left at the end.
    QCOMPARE(sound->pcm.size(), frames * sound->bytesPerFrame());
}

void TestSound::samplesAreConverted()
{
    // 24 bits: the top three bytes of a 32-bit sample, so the loudness stays.
    QByteArray s24 = QByteArray::fromHex("563412"
                                         "feffff");
    std::optional<fw::WaveSound> sound
        = fw::WaveSound::decode(riff(chunk("fmt ", fmt(1, 1, 8000, 24)) + chunk("data", s24)));
    QVERIFY(sound);
    // The bytes 56 34 12 are 0x123456 in little-endian order. Moved up by 8 bits they become
    // 0x12345600.
    QCOMPARE(qFromLittleEndian<qint32>(sound->pcm.constData()), qint32(0x12345600));
    // The bytes fe ff ff are -2 in 24 bits, and -2 times 256 is -512. The sign would be lost if
    // the top byte were not treated as signed.
    QCOMPARE(qFromLittleEndian<qint32>(sound->pcm.constData() + 4), qint32(-512));

    QByteArray d(8, '\0');
    // -0.25 is exact in both double and float, so narrowing it loses nothing.
    qToLittleEndian<double>(-0.25, d.data());
    sound = fw::WaveSound::decode(riff(chunk("fmt ", fmt(3, 1, 8000, 64)) + chunk("data", d)));
    QVERIFY(sound);
    QCOMPARE(qFromLittleEndian<float>(sound->pcm.constData()), -0.25F);

    // 20 bytes are 10 frames, which last 1.25 ms at 8000 Hz. The duration is in whole
    // milliseconds, rounded down to 1.
    QCOMPARE(fw::WaveSound::decode(riff(chunk("fmt ", fmt(1, 1, 8000, 16)) + chunk("data", QByteArray(20, 1))))
                 ->durationMs(),
        qint64(1));
}

void TestSound::openGivesNothingForNoSound()
{
    QTemporaryDir dir;
    // Returns nothing because QVERIFY contains a plain return. The file is closed when f goes out
    // of scope, so the bytes are on disk before anything opens it.
    const auto write = [&dir](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    const QByteArray good = riff(chunk("fmt ", fmt(1, 1, 22050, 16)) + chunk("data", QByteArray(100, 2)));
    // One good file, two that hold no WAVE data, and others that each spoil one thing. In
    // no_frames 3 bytes are less than one stereo frame of 4; in data_first the samples come before
    // the format that explains them; short_fmt has 2 bytes of format instead of 16.
    const QList<std::pair<QString, QByteArray>> files {
        { QStringLiteral("good.wav"), good },
        { QStringLiteral("empty.wav"), QByteArray() },
        { QStringLiteral("text.wav"), "RIFF, but only in words: no WAVE here" },
        { QStringLiteral("no_data.wav"), riff(chunk("fmt ", fmt(1, 1, 22050, 16))) },
        { QStringLiteral("data_first.wav"),
            riff(chunk("data", QByteArray(100, 2)) + chunk("fmt ", fmt(1, 1, 22050, 16))) },
        { QStringLiteral("no_frames.wav"),
            riff(chunk("fmt ", fmt(1, 2, 22050, 16)) + chunk("data", QByteArray(3, 2))) },
        { QStringLiteral("no_channels.wav"),
            riff(chunk("fmt ", fmt(1, 0, 22050, 16)) + chunk("data", QByteArray(8, 2))) },
        { QStringLiteral("no_rate.wav"), riff(chunk("fmt ", fmt(1, 1, 0, 16)) + chunk("data", QByteArray(8, 2))) },
        { QStringLiteral("compressed.wav"),
            riff(chunk("fmt ", fmt(2, 1, 22050, 4)) + chunk("data", QByteArray(8, 2))) },
        { QStringLiteral("12_bits.wav"), riff(chunk("fmt ", fmt(1, 1, 22050, 12)) + chunk("data", QByteArray(8, 2))) },
        { QStringLiteral("short_fmt.wav"), riff(chunk("fmt ", le16(1)) + chunk("data", QByteArray(8, 2))) },
    };
    for (const auto& [name, bytes] : files)
        write(name, bytes);
    // A folder with a sound's name: the path exists, but there is no file content to read.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.wav")));

    for (const auto& [name, bytes] : files) {
        const fw::SoundPtr sound = fw::Sound::Open(std::make_shared<fw::FolderItem>(dir.filePath(name)));
        // Checks both directions: the good file must open and the others must not. The name is
        // printed on failure, since the loop has no data rows to tell them apart.
        QVERIFY2(bool(sound) == (name == QLatin1String("good.wav")), qPrintable(name));
    }
    QVERIFY(!fw::Sound::Open(std::make_shared<fw::FolderItem>(dir.filePath(QStringLiteral("missing.wav")))));
    QVERIFY(!fw::Sound::Open(std::make_shared<fw::FolderItem>(dir.filePath(QStringLiteral("folder.wav")))));
    // A null item must give a null sound.
    QVERIFY(!fw::Sound::Open(nullptr));
    const fw::SoundPtr sound
        = fw::Sound::Open(std::make_shared<fw::FolderItem>(dir.filePath(QStringLiteral("good.wav"))));
    QCOMPARE(sound->path(), dir.filePath(QStringLiteral("good.wav")));
    // 100 bytes of 16-bit mono.
    QCOMPARE(sound->decoded().frames(), qint64(50));
}

QTEST_GUILESS_MAIN(TestSound)
#include "tst_sound.moc"
