#include "host/FilePieces.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/TestSupport.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;

// What the file holds from what it has read so far on, each piece let go of as soon as
// it is read.
std::string readAllPieces(FilePieces& file) {
    std::string bytes(file.text());
    std::size_t used = file.text().size();
    while (file.readMore(used)) {
        bytes += file.text();
        used = file.text().size();
    }
    return bytes;
}

TEST(FilePieces, PiecesOfAnySizeGiveEveryByteOnce) {
    testing::TempDirectory directory;
    std::string bytes;
    for (int i = 0; i < 1000; ++i) bytes += static_cast<char>(i * 7);
    fs::path path = directory.write("DATA.DAT", bytes);
    for (std::size_t pieceBytes : {1, 2, 7, 999, 1000, 1001, 65536}) {
        FilePieces file(path, pieceBytes);
        ASSERT_TRUE(file.isOpen());
        EXPECT_EQ(file.size(), bytes.size());
        EXPECT_EQ(readAllPieces(file), bytes) << "pieces of " << pieceBytes;
        EXPECT_TRUE(file.atEnd());
        EXPECT_FALSE(file.failed());
    }
}

// What is not let go of stays at the front, the next piece after it; when it fills the
// buffer, the buffer grows, so that a caller waiting for the end of a long run of bytes
// always gets more.
TEST(FilePieces, WhatIsKeptStaysInFrontOfTheNextPiece) {
    testing::TempDirectory directory;
    fs::path path = directory.write("DATA.DAT", "abcdefghij");
    FilePieces file(path, 4);
    ASSERT_TRUE(file.readMore(0));
    EXPECT_EQ(file.text(), "abcd");
    ASSERT_TRUE(file.readMore(1));
    EXPECT_EQ(file.text(), "bcde");
    ASSERT_TRUE(file.readMore(0));
    EXPECT_EQ(file.text(), "bcdefghi");
    ASSERT_TRUE(file.readMore(7));
    EXPECT_EQ(file.text(), "ij");
    EXPECT_TRUE(file.atEnd());
    EXPECT_FALSE(file.readMore(1));
    EXPECT_EQ(file.text(), "j");
    EXPECT_FALSE(file.readMore(1));
    EXPECT_EQ(file.text(), "");
}

// A file cut short while it is read gives the bytes there were; one that grows, no more
// than the size it had when it was opened.
TEST(FilePieces, AFileChangingSizeWhileItIsRead) {
    testing::TempDirectory directory;
    fs::path path = directory.write("DATA.DAT", std::string(100, 'x'));
    FilePieces shrinking(path, 10);
    ASSERT_TRUE(shrinking.readMore(0));
    fs::resize_file(path, 25);
    EXPECT_EQ(readAllPieces(shrinking).size(), 25u);
    EXPECT_TRUE(shrinking.atEnd());
    EXPECT_FALSE(shrinking.failed());

    FilePieces growing(path, 10);
    fs::resize_file(path, 60);
    EXPECT_EQ(readAllPieces(growing).size(), 25u);
}

TEST(FilePieces, OnlyARegularFileOpens) {
    testing::TempDirectory directory;
    EXPECT_FALSE(FilePieces(directory.path() / "NONE.DAT").isOpen());
    EXPECT_FALSE(FilePieces(directory.path()).isOpen()) << "a directory";
    fs::path fifo = directory.path() / "PIPE.DAT";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(FilePieces(fifo).isOpen()) << "a pipe, opened without waiting for a writer";
    FilePieces empty(directory.write("EMPTY.DAT", ""));
    ASSERT_TRUE(empty.isOpen());
    EXPECT_TRUE(empty.atEnd());
    EXPECT_FALSE(empty.readMore(0));
}

}  // namespace
}  // namespace nimbra
