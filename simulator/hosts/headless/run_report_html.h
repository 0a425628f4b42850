#pragma once
// The web page of a headless run (--report DIR): each script with its result, each expectation with
// what the run saw, and for each screenshot check its baseline, the actual picture and the diff side by
// side, so a person reviewing a CI run sees at once what changed on the panel.

#include <string>
#include <vector>

#include "simulator/hosts/headless/junit_report.h"

namespace sim {

// The page's file in the report's folder, and the folder of its pictures beside it.
inline constexpr const char* kRunReportPage = "index.html";
inline constexpr const char* kRunReportPictures = "pictures";

// The page; the outcomes' `shown` pictures are paths relative to the page's folder.
std::string RunReportHtml(const std::vector<ScriptSuite>& suites);

// Writes the page into `folder` (made when missing); false with the reason when it cannot.
bool WriteRunReport(const std::string& folder, const std::vector<ScriptSuite>& suites, std::string& error);

}  // namespace sim
