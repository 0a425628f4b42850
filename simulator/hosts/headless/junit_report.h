#pragma once
// JUnit XML, as CI servers read it, for headless script runs: one <testsuite> per script, one
// <testcase> per expectation, a failed expectation as <failure>, a bad line or an unreadable project
// as <error>.

#include <string>
#include <vector>

#include "simulator/hosts/headless/script_runner.h"

namespace sim {

struct ScriptSuite {
    std::string script;   // the script's file name: the suite's name
    std::string project;  // the project's file name: every case's class name
    double seconds = 0;
    std::vector<ScriptOutcome> outcomes;
    std::string error;    // what ended the run early (a bad line, an unreadable project); empty when none
};

std::string JunitXml(const std::vector<ScriptSuite>& suites);

// The one line that ends a headless run, ending in a newline: "3 scripts, 12 expectations, 1 failed",
// and how many scripts could not run (a bad line, an unreadable project) when any could not.
std::string RunSummary(const std::vector<ScriptSuite>& suites);

}  // namespace sim
