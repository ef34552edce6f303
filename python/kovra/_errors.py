"""kovra.DateError: a date the program cannot read or answer."""


class DateError(ValueError):
    """A date that is no date, or none that the program accepts.

    str(error) is the program's English sentence, as the command prints it.

    Attributes:
        kind:  "unreadable", "out-of-range" or "no-such-day"
        field: the part at fault: "month", "day", "year", "era", "date",
               "day number" or "line"
        words: the words of that part as given ("" for the date as a whole)
    """

    def __init__(self, message: str, kind: str = "unreadable", field: str = "date", words: str = ""):
        super().__init__(message)
        self.kind = kind
        self.field = field
        self.words = words
