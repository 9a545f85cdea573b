// English text for the benchmarks: the licences every Debian system carries,
// repeated to the size asked for.
#ifndef PARROTINE_BENCH_ENGLISH_SAMPLE_H
#define PARROTINE_BENCH_ENGLISH_SAMPLE_H

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

inline std::string EnglishSample(std::size_t size)
{
    static const std::string licences = [] {
        std::string text;
        for (const auto& entry : std::filesystem::directory_iterator("/usr/share/common-licenses"))
        {
            if (!entry.is_regular_file())
                continue;
            std::ifstream file(entry.path(), std::ios::binary);
            text.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
        return text;
    }();
    std::string sample;
    while (!licences.empty() && sample.size() < size)
        sample.append(licences, 0, size - sample.size());
    return sample;
}

#endif // PARROTINE_BENCH_ENGLISH_SAMPLE_H
