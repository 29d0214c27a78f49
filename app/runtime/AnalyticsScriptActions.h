#pragma once
// Script actions that read what the analytics back ends were sent, from their report files in
// the state folder: how many events of one name back end "a" or "b" received since the mark
// (the files keep earlier runs' reports), and, when given, that one of them carried these
// parameters or this JSON text.
//
//   {"do": "markAnalytics"}
//   {"do": "expectAnalytics", "backend": "a", "name": "main_menu", "count": 2}
//   {"do": "expectAnalytics", "backend": "b", "name": "level_start", "json": "{\"level\":\"1\", ...}"}
//   {"do": "expectAnalytics", "backend": "a", "name": "level_complete", "parameters": {"level": 1}}
namespace bonebox::app {

void RegisterAnalyticsScriptActions();

}  // namespace bonebox::app
