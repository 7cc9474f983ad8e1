// SPDX-License-Identifier: MIT
#include "explore/RecipeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "platform/gdi/PngText.h"
#include "platform/gdi/SvgMetadata.h"

namespace {

// unique_ptr calls its deleter only for a non-null pointer, so fclose never gets a null pointer.
struct CFileCloser {
    void operator()(std::FILE* pFile) const { std::fclose(pFile); }
};

// Builds the result for an error: no recipe, only the message for the user.
CRecipeResult Failure(std::string strError) {
    return {std::nullopt, std::move(strError)};
}

// Words the limit of kMaxRecipeBytes for a recipe found inside a picture that is too long.
std::string TooLong(const char* pszWhat) {
    return std::string(pszWhat) + " is longer than " + std::to_string(kMaxRecipeBytes) +
           " bytes; a recipe is a few hundred.";
}

// The recipe in a picture's text, or why there is none.
CRecipeResult RecipeIn(const std::string& strText, const char* pszKind) {
    // Checking for the keyword first gives a message that names the picture's kind. Without it,
    // ParseRecipe's message would not say which picture lacked a recipe.
    if (!HoldsRecipe(strText)) {
        return Failure(std::string("The ") + pszKind + " picture carries no Nimbrel recipe.");
    }
    return ParseRecipe(strText);
}

// Only NotPng returns nullopt, which lets the caller try the next format. Every other status is
// the final answer for the file.
std::optional<CRecipeResult> FromPng(const std::string& strPath) {
    const CPngTextRead read = ReadPngText(strPath, kRecipeKeyword, kMaxRecipeBytes);
    switch (read.status) {
    case EPngTextStatus::Found:
        return RecipeIn(read.strText, "PNG");
    case EPngTextStatus::Missing:
        return Failure("The PNG picture carries no Nimbrel recipe.");
    case EPngTextStatus::TooLarge:
        return Failure(TooLong("The PNG picture's recipe"));
    case EPngTextStatus::Damaged:
        return Failure("The PNG file is damaged: " + read.strDetail + ".");
    case EPngTextStatus::Unreadable:
        return Failure("The file cannot be read: " + read.strDetail + ".");
    case EPngTextStatus::NotPng:
        break;
    }
    return std::nullopt;
}

// Works like FromPng: NotSvg passes the file on to the text reader, and every other status ends
// the search.
std::optional<CRecipeResult> FromSvg(const std::string& strPath) {
    const CSvgMetadataRead read = ReadSvgMetadata(strPath, kMaxRecipeBytes);
    switch (read.status) {
    case ESvgMetadataStatus::Found:
        return RecipeIn(read.strText, "SVG");
    case ESvgMetadataStatus::Missing:
        return Failure("The SVG picture carries no Nimbrel recipe.");
    case ESvgMetadataStatus::TooLarge:
        return Failure(TooLong("The SVG picture's metadata"));
    case ESvgMetadataStatus::Damaged:
        return Failure("The SVG file is damaged: " + read.strDetail + ".");
    case ESvgMetadataStatus::Unreadable:
        return Failure("The file cannot be read: " + read.strDetail + ".");
    case ESvgMetadataStatus::NotSvg:
        break;
    }
    return std::nullopt;
}

CRecipeResult FromText(const std::string& strPath) {
    const std::unique_ptr<std::FILE, CFileCloser> pFile(std::fopen(strPath.c_str(), "rb"));
    if (pFile == nullptr) {
        return Failure(std::string("The file cannot be read: ") + std::strerror(errno) + ".");
    }
    // The buffer is one byte over the limit, so an oversized file shows as size above
    // kMaxRecipeBytes without the whole file being read.
    std::string strText(kMaxRecipeBytes + 1, '\0');
    strText.resize(std::fread(strText.data(), 1, strText.size(), pFile.get()));
    if (std::ferror(pFile.get()) != 0) {
        return Failure(std::string("The file cannot be read: ") + std::strerror(errno) + ".");
    }
    // A zero byte marks the file as binary. This is checked before the length, so a large binary
    // file gets this message.
    if (strText.find('\0') != std::string::npos) {
        return Failure("The file is neither a PNG or SVG picture nor text.");
    }
    if (strText.size() > kMaxRecipeBytes) {
        return Failure("The file is not a PNG or SVG picture, and longer than " +
                       std::to_string(kMaxRecipeBytes) + " bytes, too long for a recipe's text.");
    }
    // Text without the keyword line gets a message of its own, distinct from ParseRecipe's reasons
    // for a recipe it cannot use.
    if (!HoldsRecipe(strText)) {
        return Failure("The file holds no Nimbrel recipe.");
    }
    return ParseRecipe(strText);
}

// Why a name that is no regular file cannot be read; empty when it is one. Reading a FIFO
// would wait for a writer, and a device might never end.
std::string NotRegular(const std::string& strPath) {
    std::error_code error;
    // std::filesystem::status follows symbolic links, so a link to a regular file passes. A failed
    // lookup reports the system's message.
    const std::filesystem::file_status status = std::filesystem::status(strPath, error);
    if (error) {
        return "The file cannot be read: " + error.message() + ".";
    }
    switch (status.type()) {
    case std::filesystem::file_type::regular:
        return {};
    case std::filesystem::file_type::directory:
        return "It is a folder, not a file.";
    case std::filesystem::file_type::fifo:
        return "It is a FIFO, not a file: only regular files are opened.";
    default:
        return "It is not a regular file: only regular files are opened.";
    }
}

} // namespace

CRecipeResult ReadRecipeFile(const std::string& strPath) {
    // The order is: regular-file check, then PNG, then SVG, then plain text. The first reader that
    // recognizes the format gives the answer, and plain text is the last resort.
    if (std::string strError = NotRegular(strPath); !strError.empty()) {
        return Failure(std::move(strError));
    }
    if (std::optional<CRecipeResult> result = FromPng(strPath)) {
        return *result;
    }
    if (std::optional<CRecipeResult> result = FromSvg(strPath)) {
        return *result;
    }
    return FromText(strPath);
}
