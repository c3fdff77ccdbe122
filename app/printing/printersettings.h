#pragma once
// A second QPrinter with the settings of a first: what a dialog edits while the first must
// stay as it is (a job is drawing on it, or the dialog may yet be cancelled).

#include <QPrinter>
#include <memory>

std::unique_ptr<QPrinter> CopyOfPrinter(const QPrinter &printer);
