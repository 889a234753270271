/*
 * Runs each input libFuzzer makes through the one check chosen at build time; a non-empty answer
 * is a broken property, and aborting makes libFuzzer keep that input.
 */
#include "fuzzcheck.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The libFuzzer entry of one target; JUMBLIX_FUZZ_CHECK names its check.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString failure = fuzzcheck::JUMBLIX_FUZZ_CHECK(reinterpret_cast<const char *>(data),
                                                          static_cast<qsizetype>(size));
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "property broken: %s\n", failure.toLocal8Bit().constData());
        std::abort();
    }
    return 0;
}
