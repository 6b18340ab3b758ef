# Prints a dBASE table's records as read by Perl's XBase (libdbd-xbase-perl),
# in the format of dbf_tool.py: live records first, then those marked deleted.
use strict;
use warnings;
use Encode qw(decode);
use XBase;

binmode STDOUT, ':encoding(UTF-8)';
my $table = XBase->new($ARGV[0]) or die XBase->errstr;
my @types = $table->field_types;
for my $want (0, 1) {
  for my $i (0 .. $table->last_record) {
    my ($deleted, @values) = $table->get_record($i);
    next if $deleted != $want;
    my @shown;
    for my $k (0 .. $#values) {
      my ($v, $type) = ($values[$k], $types[$k]);
      if ($type eq 'L') {
        push @shown, !defined $v ? '?' : ($v ? 'T' : 'F');
      } elsif (!defined $v || $v eq '') {
        push @shown, '';
      } elsif ($type eq 'N') {
        push @shown, sprintf('%g', $v);
      } else {
        my $text = decode('cp437', $v);
        $text =~ s/ +$//;
        $text =~ s/\r/\\r/g;
        $text =~ s/\n/\\n/g;
        push @shown, $text;
      }
    }
    print join('|', $deleted ? '*' : ' ', @shown), "\n";
  }
}
