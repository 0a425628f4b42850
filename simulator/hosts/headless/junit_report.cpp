/*
 * Builds JUnit XML and a one-line summary from headless script results. JunitXml adds up tests,
 * failures, errors and time across suites for the root element, then AppendSuite writes each
 * suite. Each outcome becomes a testcase, a failed one carrying a failure and attachment lines. A
 * suite error adds one more testcase with an error, counted in tests. All text passes through
 * Attribute, which keeps only well-formed UTF-8 and escapes markup.
 */
#include "simulator/hosts/headless/junit_report.h"

#include <cstdio>
#include <filesystem>

namespace sim {

namespace {

// Length of the UTF-8 sequence that starts at `i`, or 0 when the bytes there are not one.
size_t Utf8Length(const std::string& text, size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // Lead byte classes: 0xC3 gives 2, 0xE4 gives 3, 0xF0 gives 4; a continuation byte (0x80–0xBF)
    // or 0xF8 and above gives 0.
    const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    // A sequence cut off by the end of the text counts as not UTF-8.
    if (length == 0 || i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return 0;
    return length;
}

// An attribute value: markup escaped, control characters XML 1.0 cannot hold and bytes that are not
// UTF-8 (a script written in another code page) shown as '?', so the file always parses.
std::string Attribute(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        const size_t length = Utf8Length(text, i);
        // One '?' per bad byte and the scan resumes at the next byte: "A\xFFB" becomes "A?B".
        if (length == 0) {
            out += '?';
            ++i;
            continue;
        }
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            // Newline and tab become character references, since attribute normalisation turns
            // literal ones into spaces when the XML is read.
            case '\n': out += "&#10;"; break;
            case '\t': out += "&#9;"; break;
            default:
                // Other bytes below 0x20, such as '\r', become '?'; multibyte sequences are copied
                // whole.
                if (length == 1 && static_cast<unsigned char>(c) < 0x20) out += '?';
                else out.append(text, i, length);
        }
        i += length;
    }
    return out;
}

std::string Seconds(double seconds) {
    char buffer[32];
    // Three decimals: 1.23456 becomes "1.235".
    std::snprintf(buffer, sizeof buffer, "%.3f", seconds);
    return buffer;
}

// The pictures of a failed screenshot check, one "[[ATTACHMENT|path]]" line each: the form CI servers
// (GitLab, Jenkins) read from a case's output to show the files beside the failure.
std::string Attachments(const ScreenshotFiles& pictures) {
    std::string lines;
    for (const std::string* path : {&pictures.actual, &pictures.diff, &pictures.baseline})
        if (!path->empty()) lines += "[[ATTACHMENT|" + std::filesystem::absolute(*path).string() + "]]\n";
    if (lines.empty()) return "";
    // The lines pass through Attribute too, so their newlines are written as &#10; inside the
    // element text.
    return "      <system-out>" + Attribute(lines) + "</system-out>\n";
}

void AppendSuite(std::string& xml, const ScriptSuite& suite) {
    int failures = 0;
    for (const ScriptOutcome& outcome : suite.outcomes) failures += outcome.held ? 0 : 1;
    const int errors = suite.error.empty() ? 0 : 1;
    // The error case counts as a test: 4 outcomes, 1 not held and an error give tests 5, failures
    // 1, errors 1.
    const auto tests = static_cast<int>(suite.outcomes.size()) + errors;
    const std::string project = Attribute(suite.project);
    xml += "  <testsuite name=\"" + Attribute(suite.script) + "\" tests=\"" + std::to_string(tests) +
           "\" failures=\"" + std::to_string(failures) + "\" errors=\"" + std::to_string(errors) +
           "\" time=\"" + Seconds(suite.seconds) + "\">\n";
    for (const ScriptOutcome& outcome : suite.outcomes) {
        // The case name is the script line number, ": ", then the expectation text.
        xml += "    <testcase name=\"" + Attribute(std::to_string(outcome.line) + ": " + outcome.text) +
               "\" classname=\"" + project + "\"";
        if (outcome.held) {
            xml += "/>\n";
        } else {
            xml += ">\n      <failure message=\"" + Attribute(outcome.detail) + "\"/>\n" + Attachments(outcome.pictures) +
                   "    </testcase>\n";
        }
    }
    // The error case is named after the script, beside the expectation cases.
    if (errors)
        xml += "    <testcase name=\"" + Attribute(suite.script) + "\" classname=\"" + project +
               "\">\n      <error message=\"" + Attribute(suite.error) + "\"/>\n    </testcase>\n";
    xml += "  </testsuite>\n";
}

}  // namespace

std::string JunitXml(const std::vector<ScriptSuite>& suites) {
    int tests = 0, failures = 0, errors = 0;
    double seconds = 0;
    for (const ScriptSuite& suite : suites) {
        // Counted as in AppendSuite, so the root totals equal the sum of the suites.
        tests += static_cast<int>(suite.outcomes.size()) + (suite.error.empty() ? 0 : 1);
        errors += suite.error.empty() ? 0 : 1;
        for (const ScriptOutcome& outcome : suite.outcomes) failures += outcome.held ? 0 : 1;
        seconds += suite.seconds;
    }
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites tests=\"" + std::to_string(tests) +
                      "\" failures=\"" + std::to_string(failures) + "\" errors=\"" + std::to_string(errors) +
                      "\" time=\"" + Seconds(seconds) + "\">\n";
    for (const ScriptSuite& suite : suites) AppendSuite(xml, suite);
    return xml + "</testsuites>\n";
}

std::string RunSummary(const std::vector<ScriptSuite>& suites) {
    size_t expectations = 0, failed = 0, bad = 0;
    for (const ScriptSuite& suite : suites) {
        expectations += suite.outcomes.size();
        for (const ScriptOutcome& outcome : suite.outcomes) failed += outcome.held ? 0 : 1;
        bad += suite.error.empty() ? 0 : 1;
    }
    auto counted = [](size_t count, const char* one, const char* many) {
        // Singular only for exactly one: 0 gives "0 scripts".
        return std::to_string(count) + " " + (count == 1 ? one : many);
    };
    // Example: 3 suites, 12 outcomes and 1 not held, no errors, gives "3 scripts, 12 expectations,
    // 1 failed".
    std::string line = counted(suites.size(), "script", "scripts") + ", " +
                       counted(expectations, "expectation", "expectations") + ", " + std::to_string(failed) +
                       " failed";
    // Added only when some suite has an error.
    if (bad > 0) line += ", " + counted(bad, "script", "scripts") + " could not run";
    return line + "\n";
}

}  // namespace sim
