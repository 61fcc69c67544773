// The app: command line and run modes.
