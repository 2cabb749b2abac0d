// The gps-route tool: one output line per query, and one clear error line for a bad file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/gps/gps_route_tool.hpp"
#include "game/gps/road_graph_json.hpp"
#include "tests/game/gps/gps_test_support.hpp"

namespace {

// A folder per test holds the files the tool reads, and the tool itself runs in this process on
// string streams, so exit code and both outputs can be compared exactly.
class GpsRouteTool : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is in the folder name, so tests that run at the same time in separate
        // processes do not write over one another's g.json and q.txt.
        m_dir = std::filesystem::temp_directory_path() /
                ("avenida-gps-route-" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (m_dir / name).string();
        // The temporary stream closes at the end of the statement, so the text is written out
        // before the path is handed to the tool. A second call with the same name replaces the old
        // text.
        std::ofstream(path) << text;
        return path;
    }
    // Exit code, standard output and standard error.
    struct Run {
        int code;
        std::string out, err;
    };
    Run Go(const std::string& graph, const std::string& queries) {
        std::ostringstream out, err;
        const int code = game::RunGpsRoute(graph, queries, out, err);
        return {code, out.str(), err.str()};
    }

    std::filesystem::path m_dir;
};

// 0 <-> 1 -> 2, and 3 alone.
const char* kGraph = R"({"source": "test", "points": [
    {"position": [0, 0, 0], "weight": 0, "neighbours": [1]},
    {"position": [10, 0, 0], "weight": 1, "neighbours": [0, 2]},
    {"position": [20, 0, 0], "weight": 0, "neighbours": []},
    {"position": [90, 0, 0], "weight": 3, "neighbours": []}]})";

TEST_F(GpsRouteTool, PrintsEachRouteAsPointIndicesOrADash) {
    const std::string graph = Write("g.json", kGraph);
    // Both ends snap to the nearest point. The blank line gives no output, so five lines become
    // four: 0 to 2 along the street, then no way out of 2, then 9.5 and -10 snapping to 1 and 0,
    // last 3 to itself.
    const std::string queries = Write("q.txt",
                                      "0 0 0 20 0 1\n"
                                      "\n"
                                      "19 0 0 1 0 0\n"
                                      "+9.5 0 0.5 -1e1 0 0\n"
                                      "88 0 0 91 0 0\n");
    const Run r = Go(graph, queries);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "0 1 2\n-\n1 0\n3\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(GpsRouteTool, RefusesBadInputWithOneLineNamingFileWhereAndWhat) {
    const std::string goodQueries = "0 0 0 1 1 1\n";
    struct Case {
        const char* what;
        std::string graph;
        std::string queries;
        std::string error;  // after the file name
    };
    // Where an index range is tested the value lies just past it: two points allow 0 and 1, so
    // neighbour 2 fails, and -1 is the first index below the range. The query faults come with
    // kGraph, which is valid, so the blame cannot fall on the graph.
    const Case cases[] = {
        {"not JSON", "{\"points\": [", goodQueries, ": not valid JSON: parse error"},
        {"number out of range",
         R"({"points": [{"position": [1e400,0,0], "weight": 0, "neighbours": []}]})", goodQueries,
         ": not valid JSON: number overflow"},
        {"no points", R"({"source": "x"})", goodQueries, ": no \"points\" array"},
        {"index outside",
         R"({"points": [{"position": [0,0,0], "weight": 0, "neighbours": [0]},
                        {"position": [1,0,0], "weight": 0, "neighbours": [2]}]})",
         goodQueries, ": point 1: neighbour 0 is 2, outside the 2 points"},
        {"negative index",
         R"({"points": [{"position": [0,0,0], "weight": 0, "neighbours": [-1]}]})", goodQueries,
         ": point 0: neighbour 0 is -1, outside the 1 points"},
        {"missing weight", R"({"points": [{"position": [0,0,0], "neighbours": []}]})", goodQueries,
         ": point 0: no \"weight\""},
        {"missing position", R"({"points": [{"weight": 0, "neighbours": []}]})", goodQueries,
         ": point 0: no \"position\""},
        {"short position", R"({"points": [{"position": [0,0], "weight": 0, "neighbours": []}]})",
         goodQueries, ": point 0: \"position\" is not [x, y, z]"},
        {"fractional weight",
         R"({"points": [{"position": [0,0,0], "weight": 0.5, "neighbours": []}]})", goodQueries,
         ": point 0: \"weight\" is not a 32-bit integer"},
        {"too few numbers", kGraph, "0 0 0 1 1 1\n1 2 3 4 5\n",
         ": line 2: expected six numbers (origin x y z, destination x y z), found 5"},
        {"too many numbers", kGraph, "0 0 0 1 1 1 7\n", ": line 1: more than six numbers"},
        {"not a number", kGraph, "0 0 0 1 x 1\n", ": line 1: 'x' is not a number"},
        {"not finite", kGraph, "0 0 0 1 inf 1\n", ": line 1: 'inf' is not a finite float"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string graph = Write("g.json", c.graph);
        const std::string queries = Write("q.txt", c.queries);
        const Run r = Go(graph, queries);
        EXPECT_EQ(r.code, 1);
        // The case with too few numbers has a good first line, so this holds only if no route is
        // printed before the whole query file has been read.
        EXPECT_EQ(r.out, "") << "nothing printed before the fault is found";
        // The query cases are the ones whose text starts with a line number, which picks the file
        // the message must name.
        const bool queryFault = c.error.starts_with(": line");
        const std::string start = (queryFault ? queries : graph) + c.error;
        // Compared as a prefix, because some messages, such as the JSON parser's, go on after the
        // part listed here.
        EXPECT_EQ(r.err.substr(0, start.size()), start) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line";
        EXPECT_TRUE(r.err.ends_with('\n'));
    }
}

// A path that is not a plain file is named for what it is, for the graph and the queries alike;
// an oversized graph is refused before it is read.
TEST_F(GpsRouteTool, RefusesPathsThatAreNotPlainFilesSayingWhatTheyAre) {
    namespace fs = std::filesystem;
    const std::string graph = Write("g.json", kGraph);
    const std::string queries = Write("q.txt", "0 0 0 1 1 1\n");
    const fs::path folder = m_dir / "folder";
    fs::create_directory(folder);
    const fs::path fifo = m_dir / "fifo";
    // Opening a FIFO for reading waits until someone opens it for writing, so a tool that opened
    // the path before looking at its type would hang here instead of failing.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path loop = m_dir / "loop";
    // A link may point at a name that does not exist yet, so loop can be made first and loop2 then
    // closes the circle.
    fs::create_symlink(m_dir / "loop2", loop);
    fs::create_symlink(loop, m_dir / "loop2");
    const fs::path huge = m_dir / "huge.json";
    // The one byte creates the file, and the resize then takes it to the smallest size over the
    // limit.
    std::ofstream(huge).put(' ');
    fs::resize_file(huge, game::kMaxRoadGraphBytes + 1);  // sparse: nothing is written

    struct Case {
        fs::path path;
        std::string fault;
    };
    const Case cases[] = {
        {m_dir / "absent.json", "cannot be read (no such file)"},
        {folder, "cannot be read (a folder, not a file)"},
        {fifo, "cannot be read (a FIFO, not a file)"},
        {loop, "cannot be read (a symlink loop)"},
        {huge, "is larger than 16 MB, the limit for a road graph"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        const Run asGraph = Go(c.path.string(), queries);
        EXPECT_EQ(asGraph.code, 1);
        EXPECT_EQ(asGraph.err, c.path.string() + ": " + c.fault + "\n");
        // The size message speaks of road graphs, so it is not expected for a query file.
        if (c.path == huge) continue;
        const Run asQueries = Go(graph, c.path.string());
        EXPECT_EQ(asQueries.code, 1);
        EXPECT_EQ(asQueries.err, c.path.string() + ": " + c.fault + "\n");
    }
}

TEST_F(GpsRouteTool, AnOutputThatCannotBeWrittenIsAFailure) {
    std::ostream closed(nullptr);  // every write fails, as on a full disk
    std::ostringstream err;
    const int code =
        game::RunGpsRoute(Write("g.json", kGraph), Write("q.txt", "0 0 0 20 0 1\n"), closed, err);
    // Graph and query are good and give 0 1 2, so the failure can only come from the writing.
    EXPECT_EQ(code, 1);
    EXPECT_EQ(err.str(),
              "gps-route: the routes could not be written (the output is full or closed)\n");
}

TEST_F(GpsRouteTool, RoutesOnARealRoadGraphStartAndEndAtTheNearestPoints) {
    const auto files = gps_test::RoadGraphFiles();
    if (files.empty()) GTEST_SKIP() << "no road graphs in " AVENIDA_ROADS_DIR;
    const std::string queries = Write("q.txt", "0 0 0 0 0 0\n-300 0 200 400 0 -100\n");
    const Run r = Go(files.front(), queries);
    ASSERT_EQ(r.code, 0) << r.err;
    std::istringstream lines(r.out);
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_EQ(first.find(' '), std::string::npos) << "origin and destination on one point";
    // A dash would pass too, since nothing here says the two places are connected in this graph.
    EXPECT_NE(second, "");
}

}  // namespace
