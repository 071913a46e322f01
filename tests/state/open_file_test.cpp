/*
 * Checks that a path opens as a descriptor or a stream when it names a regular file, for the
 * descriptor also through a symbolic link, and gives -1 or an empty stream for an absent name or a
 * special file.
 */
#include "state/open_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "state/temp_dir.h"
#include "support/special_files.h"

namespace {

TEST(OpenRegularFile, OnlyARegularFileOpensAndItReadsAsUsual) {
    TempDir dir;
    const std::string file = dir.Write("squares.dat", "1 2 3");
    const std::string link = dir.File("link.dat");
    std::filesystem::create_symlink(file, link);
    for (const std::string& path : {file, link}) {
        SCOPED_TRACE(path);
        const int fd = OpenRegularFile(path);
        // ASSERT, because the calls below would otherwise work on descriptor -1.
        ASSERT_GE(fd, 0);
        EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);  // reads wait for data as always
        // Zero-filled and longer than the five bytes read, so the text is terminated for the
        // string comparison.
        char buf[16] = {};
        EXPECT_EQ(read(fd, buf, sizeof buf), 5);
        EXPECT_STREQ(buf, "1 2 3");
        close(fd);
    }
    InputFile stream = OpenRegularFileStream(file);
    ASSERT_TRUE(stream);
    EXPECT_EQ(std::fgetc(stream.get()), '1');

    EXPECT_EQ(OpenRegularFile(dir.File("absent")), -1);
    EXPECT_FALSE(OpenRegularFileStream(dir.File("absent")));
    EXPECT_EQ(OpenRegularFile("/dev/null"), -1);
    for (const auto& c : kSpecialFiles) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(PlaceSpecialFile(dir.File("special"), c.kind));
        EXPECT_EQ(OpenRegularFile(dir.File("special")), -1);
        EXPECT_FALSE(OpenRegularFileStream(dir.File("special")));
    }
}

}  // namespace
