#include "machine/StandardColours.h"
#include "plotter/calculators/Forecast.h"

#include <algorithm>
#include <optional>
#include <string>

namespace nimbra {

namespace {

constexpr CalculatorTitle kForecastTitle{"WEATHER FORECAST PROGRAM", 25, 14, 32, 33};
constexpr int kQuestionColumn = 12;
constexpr int kCodeColour = kRed;
constexpr int kForecastColour = kLightMagenta;
constexpr int kSevereColour = kBrightWhite;

constexpr std::string_view kPressurePrompt = "ENTER CURRENT BAROMETRIC PRESSURE                  ";
constexpr float kLowestPressure = 25.0f;
constexpr float kHighestPressure = 35.0f;
constexpr float kHighAbove = 30.01f;  // inches of mercury; the middle band includes both limits
constexpr float kLowBelow = 29.81f;

// One rule of a code table: the answer to a question, and to its follow-up when the rule
// names one, gives a code. An empty answer text matches any answer. The follow-up is
// asked when the first rule for the first answer alone names a follow-up answer; the
// last rule of a table matches everything.
struct CodeRule {
    std::string_view answer;
    std::string_view followUpAnswer;
    std::string_view code;  // empty: no code
};

// A question at row `row` and its follow-up on the row below, with the rules they feed.
struct CodeQuestions {
    int row;
    std::string_view question;
    std::string_view followUp;
    std::span<const CodeRule> rules;
};

// The wind code from the current and, for south-west and south-east, the previous
// direction. South, north, north-west and north-east give no code.
constexpr std::array kWindRules = {
    CodeRule{"SW", "S", "M"}, CodeRule{"SW", "NW", "N"}, CodeRule{"SW", "", "O"},
    CodeRule{"SE", "NE", "P"}, CodeRule{"SE", "S", "Q"}, CodeRule{"SE", "", "R"},
    CodeRule{"S", "", ""},    CodeRule{"N", "", ""},     CodeRule{"NW", "", ""},
    CodeRule{"NE", "", ""},   CodeRule{"E", "", "S"},    CodeRule{"W", "", "T"},
    CodeRule{"", "", "S"},
};
constexpr CodeQuestions kWindQuestions{8, "WIND DIRECTION IS CURRENTLY FROM THE               ",
                                       "PREVIOUS WIND DIRECTION WAS FROM THE               ", kWindRules};

// Wind codes whose forecast is no change, once both codes are shown.
constexpr std::array<std::string_view, 2> kNoChangeWindCodes = {"O", "R"};

// The barometric code from the tendency and, after "falling" in the high and middle
// bands, the rate of the fall.
constexpr std::string_view kTendencyQuestion = "IS PRESSURE RISING (R), FALLING (F), OR STEADY (S) ";
constexpr std::string_view kRateQuestion = "IS IT FALLING RAPIDLY (R) OR SLOWLY (S)            ";
constexpr std::array kHighRules = {
    CodeRule{"F", "R", "C4"}, CodeRule{"F", "", "C3"}, CodeRule{"S", "", "C1"}, CodeRule{"", "", "C2"}};
constexpr std::array kMiddleRules = {
    CodeRule{"F", "R", "C6"}, CodeRule{"F", "", "C5"}, CodeRule{"R", "", "C7"}, CodeRule{"", "", "C0"}};
constexpr std::array kLowRules = {CodeRule{"R", "", "C8"}, CodeRule{"", "", "C9"}};
constexpr CodeQuestions kHighQuestions{10, kTendencyQuestion, kRateQuestion, kHighRules};
constexpr CodeQuestions kMiddleQuestions{10, kTendencyQuestion, kRateQuestion, kMiddleRules};
constexpr CodeQuestions kLowQuestions{10, "IS THE PRESSURE RISING (R) OR FALLING (F)          ", "", kLowRules};

constexpr PlacedText kPleaseWait{17, 18, "PLEASE WAIT - FORECAST BEING COMPUTED", 3};
constexpr int kPleaseWaitCount = 3200;
constexpr std::size_t kPleaseWaitBlanks = 49;
constexpr PlacedText kNoChangeForecast{18, 23, "NO IMMEDIATE CHANGE IS FORECAST", 9};

constexpr std::array kClearingAndColder = {PlacedText{17, 30, "CLEARING AND COLDER", kForecastColour}};
constexpr std::array kClearingWithinHours = {
    PlacedText{17, 20, "CLEARING WITHIN A FEW HOURS/", kForecastColour},
    PlacedText{19, 20, "FAIR FOR SEVERAL DAYS", kForecastColour}};
constexpr std::array kRainWithin24 = {PlacedText{17, 30, "RAIN WITHIN 24 HOURS", kForecastColour}};
constexpr std::array kWindIncreasingRain24 = {
    PlacedText{17, 20, "WIND INCREASING; RAIN WITHIN 24 HOURS", kForecastColour}};
constexpr std::array kSevereStorm = {
    PlacedText{17, 15, "SEVERE STORM IMMIMENT, FOLLOWED WITHIN 24 HOURS", kSevereColour},
    PlacedText{19, 15, "BY CLEARING. IN WINTER, COLDER TEMPERATURES.", kSevereColour}};
constexpr std::array kRainWithin12To18 = {PlacedText{17, 30, "RAIN WITHIN 12 TO 18 HOURS", kForecastColour}};
constexpr std::array kRainContinues = {PlacedText{17, 20, "RAIN WILL CONTINUE FOR 1 TO 2 DAYS", kForecastColour}};
constexpr std::array kRainHighWind = {
    PlacedText{17, 15, "RAIN, WITH HIGH WIND, FOLLOWED WITHIN 36 HOURS BY", kForecastColour},
    PlacedText{19, 15, "CLEARING. IN WINTER - COLDER TEMPERATURES.", kForecastColour}};
constexpr std::array kLightWinds = {
    PlacedText{17, 15, "SUMMER - LIGHT WINDS; RAIN MAY NOT FALL FOR", kForecastColour},
    PlacedText{19, 15, "SEVERAL DAYS.  WINTER - RAIN WITHIN 24 HOURS", kForecastColour}};
constexpr std::array kRainProbable = {
    PlacedText{17, 15, "SUMMER RAIN PROBABLE 12/24 HOURS.  WINTER", kForecastColour},
    PlacedText{19, 15, "RAIN OR SNOW, INCREASING WIND; BAD WEATHER", kForecastColour},
    PlacedText{21, 15, "OFTEN SETS IN WHEN BAROMETER BEGINS TO FALL AND", kForecastColour},
    PlacedText{23, 15, "WINDS SET IN FROM THE NORTHEAST.", kForecastColour}};
constexpr std::array kNortheastGale = {
    PlacedText{17, 15, "SEVERE NORTHEAST GALE AND HEAVY PRECIPITATION,", kSevereColour},
    PlacedText{19, 15, "IN WINTER - HEAVY SNOW FOLLOWED BY A COLD WAVE", kSevereColour}};
constexpr std::array kContinuedFair = {
    PlacedText{17, 20, "CONTINUED FAIR WEATHER WITH", kForecastColour},
    PlacedText{19, 20, "NO DECIDED TEMPERATURE CHANGE", kForecastColour}};
constexpr std::array kFairThenRain = {PlacedText{17, 20, "FAIR, FOLLOWED WITHIN 2 DAYS BY RAIN", kForecastColour}};
constexpr std::array kFairRisingTemperatures = {
    PlacedText{17, 15, "FAIR FOR 2 DAYS WITH SLOWLY RISING TEMPERATURES", kForecastColour}};
constexpr std::array kWindIncreasingRain12 = {
    PlacedText{17, 20, "WIND INCREASING; RAIN WITHIN 12 HOURS", kForecastColour}};

}  // namespace

const std::array<ForecastRow, 18> kForecastTable = {{
    {"T", "C8", kClearingAndColder},
    {"M", "C7", kClearingWithinHours},
    {"Q", "C3", kRainWithin24},
    {"Q", "C4", kWindIncreasingRain24},
    {"Q", "C9", kSevereStorm},
    {"P", "C3", kRainWithin12To18},
    {"P", "C4", {}},  // no text of its own: goes on into the next row
    {"P", "C5", kRainContinues},
    {"P", "C6", kRainHighWind},
    {"P", "C9", kSevereStorm},
    {"S", "C3", kLightWinds},
    {"S", "C4", kRainProbable},
    {"S", "C9", kNortheastGale},
    {"N", "C1", kContinuedFair},
    {"N", "C2", kFairThenRain},
    {"N", "C3", kFairRisingTemperatures},
    {"N", "C7", kClearingWithinHours},
    {"", "", kWindIncreasingRain12},
}};

namespace {

bool matches(std::string_view ruleText, std::string_view answer) { return ruleText.empty() || ruleText == answer; }

// The first rule for the answers; the last rule of every table matches any answers.
const CodeRule& firstRule(std::span<const CodeRule> rules, std::string_view answer,
                          std::optional<std::string_view> followUpAnswer) {
    return *std::find_if(rules.begin(), rules.end() - 1, [&](const CodeRule& rule) {
        return matches(rule.answer, answer) && (!followUpAnswer || matches(rule.followUpAnswer, *followUpAnswer));
    });
}

// Asks the question, and the follow-up when the answer calls for it; the code they give.
std::string_view askForCode(Machine& machine, const CodeQuestions& questions) {
    std::string answer = askText(machine, questions.row, kQuestionColumn, questions.question);
    const CodeRule& first = firstRule(questions.rules, answer, std::nullopt);
    if (first.followUpAnswer.empty()) return first.code;
    std::string followUpAnswer = askText(machine, questions.row + 1, kQuestionColumn, questions.followUp);
    return firstRule(questions.rules, answer, followUpAnswer).code;
}

const CodeQuestions& barometricQuestions(float pressure) {
    if (pressure > kHighAbove) return kHighQuestions;
    if (pressure < kLowBelow) return kLowQuestions;
    return kMiddleQuestions;
}

// "... CODE IS " in the code colour, the code in the next print zone, then the
// question colours again.
void showCode(Machine& machine, int row, std::string_view label, std::string_view code) {
    machine.setColours(kCodeColour);
    machine.locate(row, kQuestionColumn);
    machine.print(label, LineEnd::stay);
    machine.moveToNextZone();
    machine.print(code);
    setQuestionColours(machine);
}

void showForecast(Machine& machine, std::string_view windCode, std::string_view barometricCode) {
    printPlaced(machine, kPleaseWait);
    pauseCounting(machine, kPleaseWaitCount);
    machine.locate(kPleaseWait.row, kPleaseWait.column);
    machine.print(std::string(kPleaseWaitBlanks, ' '));
    auto row = std::find_if(kForecastTable.begin(), kForecastTable.end() - 1, [&](const ForecastRow& candidate) {
        return matches(candidate.windCode, windCode) && matches(candidate.barometricCode, barometricCode);
    });
    while (row->lines.empty()) ++row;
    for (const PlacedText& line : row->lines) printPlaced(machine, line);
}

bool pressureInRange(float pressure) { return pressure >= kLowestPressure && pressure <= kHighestPressure; }

}  // namespace

void runForecast(Plotter& plotter) {
    Machine& machine = plotter.common.machine;
    startCalculatorScreen(machine, kForecastTitle);
    float pressure = askNumber(machine, 7, kQuestionColumn, kPressurePrompt, {pressureInRange, nullptr});
    std::string_view windCode = askForCode(machine, kWindQuestions);
    bool forecastShown = false;
    if (!windCode.empty()) {
        showCode(machine, 13, "WIND CONDITION CODE IS ", windCode);
        std::string_view barometricCode = askForCode(machine, barometricQuestions(pressure));
        showCode(machine, 14, "BAROMETRIC CODE IS ", barometricCode);
        if (std::find(kNoChangeWindCodes.begin(), kNoChangeWindCodes.end(), windCode) == kNoChangeWindCodes.end()) {
            showForecast(machine, windCode, barometricCode);
            forecastShown = true;
        }
    }
    if (!forecastShown) printPlaced(machine, kNoChangeForecast);
    setPlainColours(machine);
}

}  // namespace nimbra
