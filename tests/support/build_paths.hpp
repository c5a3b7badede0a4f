#pragma once
// Where this build, its binary and its checkout are. The values live in one source file that the
// build writes, so that every test source compiles to the same thing in any clone and the compiler
// cache can serve it there.
namespace qw::test::paths {
extern const char* const binary;
extern const char* const fixtures;
extern const char* const assets;
extern const char* const cmakeCommand;
extern const char* const buildTree;
extern const char* const version;
extern const char* const sourceDir;
}  // namespace qw::test::paths

#define QW_BINARY (::qw::test::paths::binary)
#define QW_TEST_FIXTURES (::qw::test::paths::fixtures)
#define QW_ASSETS (::qw::test::paths::assets)
#define QW_CMAKE_COMMAND (::qw::test::paths::cmakeCommand)
#define QW_BUILD_TREE (::qw::test::paths::buildTree)
#define QW_VERSION (::qw::test::paths::version)
#define QW_SOURCE_DIR (::qw::test::paths::sourceDir)
