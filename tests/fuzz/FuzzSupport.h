#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <cstddef>
#include <cstdint>

// What every fuzz target shares: the entry points, a check that stops the run
// at the first input that breaks a rule, and the line framing as the trackers
// and the relay server are meant to be read, written plainly so that the
// processor's own framing can be held against it.

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

// Creates the application object once and silences the program's messages:
// a fuzzer runs millions of inputs, and their log lines would swamp it.
void fuzzSetUp(int *argc, char ***argv);

// The path of name in a scratch folder made once for the run (the targets
// that read files write each input there first).
QString fuzzScratchPath(const QString &name);

// Ends the process with what was expected when ok is false, so that the
// fuzzer keeps the input and the replay fails.
void fuzzCheck(bool ok, const char *rule);
void fuzzCheckEqual(const QByteArrayList &got, const QByteArrayList &expected, const char *rule);

// The non-empty lines of stream: before a line, control bytes other than CR
// and LF and every byte from 0x80 are dropped; NUL, CR or LF ends a line.
// An unfinished line at the end goes to tail.
QByteArrayList frameLines(const QByteArray &stream, QByteArray *tail = nullptr);
