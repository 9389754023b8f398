// Feeds arbitrary bytes to the food web file reader and the list reader:
// they must never crash or read outside their input, and whatever the
// reader accepts must survive being written and read again. Some inputs
// are also repeated up to the size bound and past it: at the bound the
// reader must still finish in bounded work, past it refuse the bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "web/WebFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // Every byte has its character, so the conversion is lossless.
    const auto back = trophnet::Utf8ToCp1252(trophnet::Cp1252ToUtf8(bytes));
    if (!back || *back != bytes)
        std::abort();

    (void)trophnet::DecodeWebList(bytes);

    trophnet::WebFileContents contents;
    std::string error;
    if (size > 0 && size % 32 == 1) {
        std::string big(bytes);
        big.reserve(trophnet::kMaxLibraryFileBytes + 1);
        while (big.size() < trophnet::kMaxLibraryFileBytes)
            big.append(big, 0, std::min(big.size(), trophnet::kMaxLibraryFileBytes - big.size()));
        (void)trophnet::DecodeWebFile(big, &contents, &error);
        big.push_back(',');
        if (trophnet::DecodeWebFile(big, &contents, &error))
            std::abort();
    }
    if (!trophnet::DecodeWebFile(bytes, &contents, &error))
        return 0;
    if (contents.Count < 2 || contents.Count > trophnet::kMaxOrgs)
        std::abort();

    trophnet::WebInput web;
    web.OrgCount = contents.Count;
    trophnet::ContentsToRecord(contents, &web);
    std::string written;
    // Names the writer refuses (a double quote, a marker word) were read
    // from a hand-made file; refusing them is the writer's job.
    if (!trophnet::EncodeWebFile(web, &written, &error))
        return 0;
    trophnet::WebFileContents again;
    if (!trophnet::DecodeWebFile(written, &again, &error) || again.Count != contents.Count)
        std::abort();
    for (int i = 0; i < contents.Count; ++i)
        if (again.Texts.at(trophnet::OrgField::Name, i) != contents.Texts.at(trophnet::OrgField::Name, i))
            std::abort();
    return 0;
}
