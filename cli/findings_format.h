#pragma once

/// How `check` prints its findings: one "FILE:LINE: SEVERITY: message [KIND]" a line, a JSON
/// array (CFindingsJson), or a SARIF log (CFindingsSarif).
enum class FindingsFormat { kText, kJson, kSarif };
