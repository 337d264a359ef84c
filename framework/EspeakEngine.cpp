// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/EspeakEngine.h"

#include "framework/AudioStream.h"
#include "framework/PcmSource.h"

#include <QAudioFormat>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>
#include <utility>

// espeak-ng 1.51 opens a probe stream on the sound server through pcaudio while it starts,
// in every output mode, although the synchronous mode never plays through it: a second
// connection to the server at start-up, before the one that plays. Its only caller is
// espeak-ng, which gets no device and synthesises into memory all the same (as on a
// machine without sound).
extern "C" struct audio_object* create_audio_device_object(const char*, const char*, const char*)
{
    return nullptr;
}

namespace fw {

namespace {

constexpr qint64 kFrameBytes = 2; // 16-bit mono
// What the sink still has to play when it has taken the last frame is only an estimate
// (the server's latency); waiting a little longer keeps the end of the last word.
constexpr int kTailMarginMs = 40;
// How far the sink's buffer runs ahead of what is heard: enough to ride out a busy
// main thread (the overlay paints while speech starts).
constexpr int kBufferMs = 150;
// A long text is synthesised a piece at a time, each piece ending at a blank where one is
// near, the next one made while the one before still plays: a card of megabytes starts
// speaking at once and never holds up the program.
constexpr qsizetype kPieceChars = 600;
constexpr qint64 kRefillAheadMs = 3000;

// The text being synthesised: espeak-ng's synchronous mode calls back in our thread
// before espeak_Synth returns.
struct Synthesis
{
    int sampleRate = 0;
    QByteArray pcm;
    QList<qint64> wordStarts; // frames
};

Synthesis* g_synthesis = nullptr;

int synthCallback(short* wav, int numSamples, espeak_EVENT* events)
{
    if (!g_synthesis)
        return 1;
    for (const espeak_EVENT* event = events; event && event->type != espeakEVENT_LIST_TERMINATED; ++event) {
        if (event->type == espeakEVENT_WORD)
            g_synthesis->wordStarts << qint64(event->audio_position) * g_synthesis->sampleRate / 1000;
    }
    if (wav && numSamples > 0)
        g_synthesis->pcm.append(reinterpret_cast<const char*>(wav), qsizetype(numSamples) * kFrameBytes);
    return 0;
}

// "de_DE.UTF-8" -> "de-de"; nothing for the C locale.
QByteArray languageOfUser()
{
    QByteArray lang = qgetenv("LANG");
    for (char stop : { '.', '@' }) {
        const qsizetype at = lang.indexOf(stop);
        if (at >= 0)
            lang.truncate(at);
    }
    lang = lang.toLower().replace('_', '-');
    if (lang == "c" || lang == "posix")
        return {};
    return lang;
}

// The parts of a language code: "en-gb-scotland" has three.
int partsOf(const QByteArray& language)
{
    return language.isEmpty() ? 0 : int(language.count('-')) + 1;
}

// How well a voice's language line suits the language asked for, as espeak-ng's own voice
// selection scores it: whole matching parts count, a part asked for and missing or a part
// more specific than asked costs, and a line's priority (smaller is preferred) breaks ties.
int languageScore(const QByteArray& wanted, const QByteArray& offered, int priority)
{
    bool matching = true;
    int matchingParts = 0;
    int offeredParts = 1;
    for (qsizetype i = 0;; ++i) {
        const char w = i < wanted.size() ? wanted.at(i) : '\0';
        const char o = i < offered.size() ? offered.at(i) : '\0';
        if ((w == '-' ? '\0' : w) != (o == '-' ? '\0' : o))
            matching = false;
        if (o == '-') {
            ++offeredParts;
            if (matching)
                ++matchingParts;
        }
        if (o == '\0')
            break;
    }
    matchingParts += matching ? 1 : 0;
    if (matchingParts == 0)
        return 0;
    int x = 5;
    x -= std::max(0, partsOf(wanted) - matchingParts);
    x -= std::max(0, offeredParts - matchingParts);
    return x * 100 - priority * 2;
}

// One line of a voice file read as espeak-ng reads it: "#" lines are empty, trailing blanks
// go, "//" starts a comment; then the keyword and, after blanks, the rest.
struct VoiceFileLine
{
    QByteArray keyword;
    QByteArray rest;
};

VoiceFileLine voiceFileLine(QByteArray line)
{
    if (line.startsWith('#'))
        return {};
    while (line.size() > 1 && std::isspace(static_cast<unsigned char>(line.back())))
        line.chop(1);
    const qsizetype comment = line.indexOf("//");
    if (comment >= 0)
        line.truncate(comment);
    qsizetype end = 0;
    while (end < line.size() && !std::isspace(static_cast<unsigned char>(line.at(end))))
        ++end;
    qsizetype rest = end;
    while (rest < line.size() && std::isspace(static_cast<unsigned char>(line.at(rest))))
        ++rest;
    return { line.left(end), line.mid(rest) };
}

// A "language" line's code and priority (5 when it gives none).
std::pair<QByteArray, int> languageOfLine(const QByteArray& rest)
{
    const QList<QByteArray> words = rest.simplified().split(' ');
    int priority = 5;
    if (words.size() >= 2) {
        const QByteArray& number = words[1];
        qsizetype digits = number.startsWith('-') || number.startsWith('+') ? 1 : 0;
        while (digits < number.size() && std::isdigit(static_cast<unsigned char>(number.at(digits))))
            ++digits;
        bool ok = false;
        const int value = number.left(digits).toInt(&ok);
        if (ok)
            priority = value;
    }
    return { words.value(0), priority };
}

struct VoiceFile
{
    QString path;
    QByteArray name;
    int score = 0;
};

// Reads the name and the language lines of one voice file and scores it for the language.
VoiceFile scoreVoiceFile(const QString& path, const QByteArray& language)
{
    VoiceFile voice { path, {}, 0 };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return voice;
    while (!file.atEnd()) {
        const VoiceFileLine line = voiceFileLine(file.readLine());
        if (line.keyword == "name")
            voice.name = line.rest;
        else if (line.keyword == "language") {
            const auto [code, priority] = languageOfLine(line.rest);
            if (!code.isEmpty())
                voice.score = std::max(voice.score, languageScore(language, code, priority));
        }
    }
    return voice;
}

// The voice file for a language, found as espeak-ng would find it but without reading every
// voice file (espeak-ng's own search reads all of them, some 365 files, before it picks one):
// a voice file is named after its main language, so only the files whose name starts with
// the language's first part are read and scored. Nothing when no file is named so.
QString voiceFileForLanguage(const QByteArray& language)
{
    const char* data = nullptr;
    espeak_Info(&data);
    if (!data || language.isEmpty())
        return {};
    const QByteArray first = language.split('-').constFirst();
    VoiceFile best;
    QDirIterator it(QString::fromLocal8Bit(data) + QStringLiteral("/lang"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QByteArray fileName = it.fileName().toLatin1().toLower();
        if (fileName != first && !fileName.startsWith(first + '-'))
            continue;
        const VoiceFile voice = scoreVoiceFile(path, language);
        // Equal scores go to the name that sorts first, as in espeak-ng.
        if (voice.score > best.score || (voice.score == best.score && voice.score > 0 && voice.name < best.name))
            best = voice;
    }
    return best.score > 0 ? best.path : QString();
}

bool selectVoiceFile(const QString& path)
{
    QFile voice(path);
    if (path.isEmpty() || !voice.open(QIODevice::ReadOnly))
        return false;
    // espeak-ng lower-cases a voice's file name before it opens it, and some voice files have
    // capitals (gmw/en-US): the open file's name under /proc has none.
    const QByteArray name = "/proc/self/fd/" + QByteArray::number(voice.handle());
    return espeak_SetVoiceByFile(name.constData()) == EE_OK;
}

bool selectVoice(const QByteArray& language)
{
    if (language.isEmpty())
        return false;
    if (selectVoiceFile(voiceFileForLanguage(language)))
        return true;
    // A language known by another name (zh for cmn): espeak-ng's own search.
    espeak_VOICE wanted;
    std::memset(&wanted, 0, sizeof wanted);
    wanted.languages = language.constData();
    return espeak_SetVoiceByProperties(&wanted) == EE_OK;
}

// What is known before espeak-ng starts, which takes a megabyte of phoneme data into memory:
// whether its data is there and which voice file suits the user's language. espeak-ng starts
// when the first text is spoken, or at once when only its own search can find the voice.
struct VoiceChoice
{
    bool dataPresent = false;
    QString file; // empty: espeak-ng's own search decides
    QString name;
    QString language;

    bool enough() const { return dataPresent && !file.isEmpty(); }
};

const VoiceChoice& voiceChoice()
{
    static const VoiceChoice instance = [] {
        VoiceChoice choice;
        espeak_ng_InitializePath(nullptr);
        const char* data = nullptr;
        espeak_Info(&data);
        if (!data)
            return choice;
        const QDir folder(QString::fromLocal8Bit(data));
        choice.dataPresent = true;
        for (const char* file : { "phontab", "phonindex", "phondata", "intonations" })
            choice.dataPresent = choice.dataPresent && QFileInfo(folder.filePath(QLatin1String(file))).isFile();
        if (!choice.dataPresent)
            return choice;
        // As the search at the start has it: the language, its first part, English; a
        // language without a file named for it is left to espeak-ng.
        const QByteArray language = languageOfUser();
        choice.file = voiceFileForLanguage(language.isEmpty() ? QByteArray("en") : language);
        QFile voice(choice.file);
        if (choice.file.isEmpty() || !voice.open(QIODevice::ReadOnly)) {
            choice.file.clear();
            return choice;
        }
        // Named as espeak-ng names the voice it loads: its last name line, its first language.
        while (!voice.atEnd()) {
            const VoiceFileLine line = voiceFileLine(voice.readLine());
            if (line.keyword == "name")
                choice.name = QString::fromUtf8(line.rest.left(39)); // espeak-ng keeps 39 bytes
            else if (line.keyword == "language" && choice.language.isEmpty())
                choice.language = QString::fromUtf8(languageOfLine(line.rest).first);
        }
        return choice;
    }();
    return instance;
}

bool g_started = false;
// Words per minute asked for before espeak-ng started; -1 when none.
double g_requestedRate = -1;

int boundedRate(double wordsPerMinute)
{
    return int(std::lround(std::clamp(wordsPerMinute, double(espeakRATE_MINIMUM), double(espeakRATE_MAXIMUM))));
}

// espeak-ng keeps one voice, one rate and one callback per process.
struct Espeak
{
    int sampleRate = 0; // 0 when espeak-ng could not start
    bool hasVoice = false;
    QString voiceName;
    QString voiceLanguage;

    bool up() const { return sampleRate > 0; }
};

const Espeak& espeak()
{
    static const Espeak instance = [] {
        g_started = true;
        Espeak e;
        // Without DONT_EXIT a missing data folder ends the process; with it, 0 comes back.
        const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (rate <= 0)
            return e;
        e.sampleRate = rate;
        espeak_SetSynthCallback(synthCallback);
        if (g_requestedRate >= 0)
            espeak_SetParameter(espeakRATE, boundedRate(g_requestedRate), 0);
        const QByteArray language = languageOfUser();
        const QByteArray base = language.split('-').constFirst();
        e.hasVoice
            = selectVoiceFile(voiceChoice().file) || selectVoice(language) || selectVoice(base) || selectVoice("en");
        if (e.hasVoice) {
            const espeak_VOICE* voice = espeak_GetCurrentVoice();
            e.voiceName = QString::fromUtf8(voice && voice->name ? voice->name : "");
            // The list of its languages, each after a byte of its priority: the first one.
            if (voice && voice->languages && voice->languages[0] != 0)
                e.voiceLanguage = QString::fromUtf8(voice->languages + 1);
        }
        return e;
    }();
    return instance;
}

// Whether espeak-ng runs, or will when it is first needed; starts it when that is the only way to know.
bool espeakUp()
{
    if (!g_started && voiceChoice().enough())
        return true;
    return espeak().up();
}

Synthesis synthesize(const QString& text)
{
    Synthesis result;
    result.sampleRate = espeak().sampleRate;
    const QByteArray utf8 = text.toUtf8();
    g_synthesis = &result;
    espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    g_synthesis = nullptr;
    return result;
}

} // namespace

namespace {

QAudioFormat speechFormat()
{
    QAudioFormat format;
    format.setSampleRate(std::max(1, espeak().sampleRate));
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

} // namespace

EspeakEngine::EspeakEngine()
    : m_source(new PcmSource(kFrameBytes, &m_context))
    , m_stopTimer(new QTimer(&m_context))
    , m_refillTimer(new QTimer(&m_context))
    , m_stream(std::make_unique<AudioStream>(QAudioFormat(), kBufferMs, [this] { sinkStateChanged(); }))
{
    m_refillTimer->setSingleShot(true);
    QObject::connect(m_refillTimer, &QTimer::timeout, &m_context, [this] { synthesizeNext(); });
    m_stopTimer->setSingleShot(true);
    QObject::connect(m_stopTimer, &QTimer::timeout, &m_context, [this] { stopTimerFired(); });
}

EspeakEngine::~EspeakEngine()
{
    stopPlayback();
    // Before the source and the timer it reads: the stream's end runs the event loop once.
    m_stream.reset();
}

bool EspeakEngine::Available() const
{
    return espeakUp() && HasVoice() && QCoreApplication::instance() && !QMediaDevices::defaultAudioOutput().isNull();
}

bool EspeakEngine::HasVoice() const
{
    return (!g_started && voiceChoice().enough()) || espeak().hasVoice;
}

QString EspeakEngine::VoiceName() const
{
    return !g_started && voiceChoice().enough() ? voiceChoice().name : espeak().voiceName;
}

void EspeakEngine::speak(const QString& text, bool interrupt)
{
    if (!Available())
        return;
    if (interrupt)
        stopPlayback();
    if (text.trimmed().isEmpty())
        return;
    // A pause ends everything queued on the channel, and nothing ever continues it.
    if (m_pauseFrame >= 0)
        return;

    if (!m_pending.isEmpty()) {
        m_pending += QLatin1Char(' ') + text;
        return;
    }
    m_lastTextFrames = 0;
    m_pending = text;
    synthesizeNext();
}

void EspeakEngine::synthesizeNext()
{
    if (m_pending.isEmpty())
        return;
    qsizetype cut = m_pending.size();
    if (cut > kPieceChars) {
        cut = m_pending.lastIndexOf(QLatin1Char(' '), kPieceChars);
        if (cut < kPieceChars / 2)
            cut = kPieceChars;
        if (m_pending.at(cut - 1).isHighSurrogate())
            --cut;
    }
    const QString piece = m_pending.left(cut);
    m_pending.remove(0, cut);

    Synthesis synthesis = synthesize(piece);
    const qint64 frames = synthesis.pcm.size() / kFrameBytes;
    m_lastTextFrames += frames;
    if (frames > 0) {
        const qint64 offset = m_source->frames();
        for (qint64 start : std::as_const(synthesis.wordStarts)) {
            if (start > 0 && start < frames)
                m_wordEnds << offset + start;
        }
        m_wordEnds << offset + frames;
        m_source->append(synthesis.pcm);
        m_stream->setFormat(speechFormat());
        if (!m_stream->isActive() && !m_stream->start(m_source)) {
            stopPlayback(); // the output would not open
            return;
        }
    }
    if (m_pending.isEmpty())
        return;
    // The next piece when what is queued runs low; at once when this one gave no sound.
    const qint64 aheadMs = (m_source->frames() - playedFrames()) * 1000 / espeak().sampleRate;
    m_refillTimer->start(int(std::max<qint64>(0, aheadMs - kRefillAheadMs)));
}

void EspeakEngine::stopPlayback()
{
    m_stopTimer->stop();
    m_refillTimer->stop();
    m_pending.clear();
    m_stream->stop();
    m_source->clear();
    m_wordEnds.clear();
    m_pauseFrame = -1;
}

void EspeakEngine::sinkStateChanged()
{
    switch (m_stream->state()) {
    case QAudio::IdleState:
        // Idle also means a late refill; only a source with nothing left is the end.
        if (m_source->exhausted() && !m_pending.isEmpty())
            synthesizeNext();
        else if (m_source->exhausted())
            armStop();
        break;
    case QAudio::StoppedState:
        if (m_stream->error() != QAudio::NoError)
            stopPlayback(); // the sound server went away
        break;
    default:
        break;
    }
}

// Stops the sink once it has played up to the pause or to the end of what it was given.
void EspeakEngine::armStop()
{
    const qint64 handed = m_source->handedFrames();
    const qint64 target = m_pauseFrame >= 0 ? std::min(m_pauseFrame, handed) : handed;
    // When the target lies inside what the sink already holds, stop right there;
    // otherwise nothing follows it and a late stop is harmless.
    const int margin = target < handed ? 0 : kTailMarginMs;
    const qint64 ahead = std::max<qint64>(0, target - playedFrames());
    m_stopTimer->start(int(ahead * 1000 / espeak().sampleRate) + margin);
}

void EspeakEngine::stopTimerFired()
{
    if (m_source->exhausted() && m_pending.isEmpty())
        stopPlayback();
    // else text was queued meanwhile and the sink pulls on; its next Idle comes back here.
}

void EspeakEngine::setRate(double wordsPerMinute)
{
    if (!std::isfinite(wordsPerMinute))
        return;
    if (!espeakUp()) {
        m_rateWithoutEspeak = wordsPerMinute;
        return;
    }
    if (!g_started) {
        g_requestedRate = wordsPerMinute;
        return;
    }
    espeak_SetParameter(espeakRATE, boundedRate(wordsPerMinute), 0);
}

double EspeakEngine::rate() const
{
    if (!espeakUp())
        return m_rateWithoutEspeak;
    if (!g_started)
        return g_requestedRate >= 0 ? boundedRate(g_requestedRate) : espeakRATE_NORMAL;
    return espeak_GetParameter(espeakRATE, 1);
}

bool EspeakEngine::pauseEndOfWord()
{
    if (!espeakUp())
        return false;
    if (!isSpeaking() || m_pauseFrame >= 0)
        return true;
    m_refillTimer->stop();
    m_pending.clear();
    const qint64 played = playedFrames();
    const qint64 handed = m_source->handedFrames();
    const auto next = std::upper_bound(m_wordEnds.cbegin(), m_wordEnds.cend(), played);
    m_pauseFrame = next != m_wordEnds.cend() ? *next : m_source->frames();
    if (m_pauseFrame >= handed) {
        // The sink runs dry at the word's end by itself; its Idle then stops it.
        m_source->capAt(m_pauseFrame);
    } else {
        // The end of the word is already in the sink's buffer: stop the sink when it gets there.
        m_source->capAt(handed);
        armStop();
    }
    return true;
}

bool EspeakEngine::isSpeaking() const
{
    return m_stream->isActive();
}

int EspeakEngine::sampleRate() const
{
    return espeak().sampleRate;
}

qint64 EspeakEngine::framesDelivered() const
{
    return m_source->deliveredFrames();
}

qint64 EspeakEngine::lastTextFrames() const
{
    return m_lastTextFrames;
}

qint64 EspeakEngine::playedFrames() const
{
    if (!g_started || !espeak().up())
        return 0;
    const qint64 played = m_stream->processedUSecs() * espeak().sampleRate / 1000000;
    return std::min(played, m_source->handedFrames());
}

QList<qint64> EspeakEngine::wordEndFrames() const
{
    return m_wordEnds;
}

qint64 EspeakEngine::pauseFrame() const
{
    return m_pauseFrame;
}

QString EspeakEngine::voiceLanguage() const
{
    return !g_started && voiceChoice().enough() ? voiceChoice().language : espeak().voiceLanguage;
}

QAudio::State EspeakEngine::sinkState() const
{
    return m_stream->state();
}

} // namespace fw
